/*
 * Builds one call's endpoint table. Namespaces and SOAP actions come from the service list alone.
 * URLs need a known environment and state, and then point at that environment's one authorizer
 * host.
 */
#include "transmission/webservices/web_services.h"

namespace mdfe::transmission {

bool IsStateCode(int iUF) {
  // The codes come in blocks, so values between them fail: 18, 34 and 36 give false.
  return (iUF >= 11 && iUF <= 17) || (iUF >= 21 && iUF <= 29) || (iUF >= 31 && iUF <= 33) || iUF == 35 ||
         (iUF >= 41 && iUF <= 43) || (iUF >= 50 && iUF <= 53);
}

int fncCarregaWebServices(int iUF, int iTipo, TEndpointTable& table, const TAuthorizerHosts& hosts) {
  for (std::size_t i = 0; i < kServiceCount; ++i) {
    TEndpoint& endpoint = table.endpoints[i];
    endpoint.namespaceUri = std::string(kWebServiceNamespace) + std::string(kServices[i].name);
    endpoint.soapAction = endpoint.namespaceUri + "/" + std::string(kServices[i].operation);
  }
  // The environment is checked first, so iTipo 3 with iUF 99 gives kUnknownEnvironment. On either
  // failure the URLs keep what the table held.
  if (iTipo != 1 && iTipo != 2) return kUnknownEnvironment;
  if (!IsStateCode(iUF)) return kUnknownState;
  // Homologation serves every service, the not-closed query included.
  const std::string_view host = iTipo == 1 ? hosts.production : hosts.homologation;
  for (std::size_t i = 0; i < kServiceCount; ++i)
    table.endpoints[i].url = "https://" + std::string(host) + std::string(kServices[i].path);
  return kWebServicesLoaded;
}

}  // namespace mdfe::transmission
