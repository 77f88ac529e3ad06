// Server certificates for the loopback HTTPS server, made once per test
// program with the openssl command line and never committed: a throw-away
// CA (the trust folder's content in the tests) and the identities the
// server can show.
#pragma once

#include <filesystem>
#include <string>

namespace mdfe::loopback::testsupport {

inline constexpr const char* kHomologationHost = "mdfe-homologacao.svrs.rs.gov.br";
inline constexpr const char* kProductionHost = "mdfe.svrs.rs.gov.br";

struct ServerIdentity {
  std::string certificatePem, keyPem;
};

struct ServerPki {
  std::filesystem::path caFile;  // the CA's certificate, PEM
  std::string caPem;
  ServerIdentity homologation;  // both authorizer names, issued by the CA, 30 days
  ServerIdentity wrongName;     // "outro-servidor.example", issued by the CA
  ServerIdentity expired;       // both authorizer names, issued by the CA, expired a day ago
  ServerIdentity untrusted;     // both authorizer names, self-signed
};

const ServerPki& ServerCertificates();

}  // namespace mdfe::loopback::testsupport
