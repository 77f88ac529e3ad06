// The six MDF-e web services and the endpoint table of one call: for each
// service its namespace, its SOAP action and its URL at the authorizer of
// the environment. Every state is served by the same two authorizers, one
// for production and one for homologation.
#pragma once

#include <array>
#include <cstddef>
#include <string>
#include <string_view>

namespace mdfe::transmission {

enum class TService { MDFeRecepcao, MDFeRetRecepcao, MDFeConsulta, MDFeStatusServico, MDFeRecepcaoEvento, MDFeConsNaoEnc };
inline constexpr std::size_t kServiceCount = 6;

struct TServiceDefinition {
  std::string_view name;           // the service, as in its namespace
  std::string_view operation;      // the SOAP operation
  std::string_view path;           // on the authorizer's host
  std::string_view resultElement;  // what a call hands back out of the reply
};

inline constexpr std::array<TServiceDefinition, kServiceCount> kServices = {{
    {"MDFeRecepcao", "mdfeRecepcaoLote", "/ws/MDFerecepcao/MDFeRecepcao.asmx", "retEnviMDFe"},
    {"MDFeRetRecepcao", "mdfeRetRecepcao", "/ws/MDFeRetRecepcao/MDFeRetRecepcao.asmx", "mdfeRetRecepcaoResult"},
    {"MDFeConsulta", "mdfeConsultaMDF", "/ws/MDFeConsulta/MDFeConsulta.asmx", "retConsSitMDFe"},
    {"MDFeStatusServico", "mdfeStatusServicoMDF", "/ws/MDFeStatusServico/MDFeStatusServico.asmx",
     "retConsStatServMDFe"},
    {"MDFeRecepcaoEvento", "mdfeRecepcaoEvento", "/ws/MDFeRecepcaoEvento/MDFeRecepcaoEvento.asmx", "retEventoMDFe"},
    {"MDFeConsNaoEnc", "mdfeConsNaoEnc", "/ws/MDFeConsNaoEnc/MDFeConsNaoEnc.asmx", "retConsMDFeNaoEnc"},
}};

inline const TServiceDefinition& Definition(TService service) { return kServices[static_cast<std::size_t>(service)]; }

inline constexpr std::string_view kWebServiceNamespace = "http://www.portalfiscal.inf.br/mdfe/wsdl/";

// The authorizers' host names: fixed in the library; tests of the core may
// name others.
struct TAuthorizerHosts {
  std::string_view production = "mdfe.svrs.rs.gov.br";
  std::string_view homologation = "mdfe-homologacao.svrs.rs.gov.br";
};

struct TEndpoint {
  std::string namespaceUri;
  std::string soapAction;
  std::string url;  // empty until a call names a valid state and environment
};

struct TEndpointTable {
  std::array<TEndpoint, kServiceCount> endpoints;
  const TEndpoint& operator[](TService service) const { return endpoints[static_cast<std::size_t>(service)]; }
};

inline constexpr int kWebServicesLoaded = 0;
inline constexpr int kUnknownEnvironment = -3;  // iTipo
inline constexpr int kUnknownState = -4;        // iUF

// One of the 27 IBGE state codes.
bool IsStateCode(int iUF);

// Fills the namespaces and SOAP actions always, the URLs only on success.
// iTipo 1 is production, 2 homologation; any other iTipo gives
// kUnknownEnvironment whatever the state; then an unknown iUF gives
// kUnknownState.
int fncCarregaWebServices(int iUF, int iTipo, TEndpointTable& table, const TAuthorizerHosts& hosts = {});

}  // namespace mdfe::transmission
