/*
 * Builds the test certificates by running the openssl command line in a temporary folder: first a
 * self-signed CA, then the server identities, issued by that CA or self-signed, each read back as
 * PEM text. ServerCertificates builds them once, on the first call, through function-local
 * statics. The folder is constructed before the pki, so it already exists when Make runs. Issue
 * needs the ca.pem and ca.key that Make writes first.
 */
#include "loopback/testsupport/server_pki.h"

#include <string>
#include <vector>

#include "testsupport/files.h"
#include "testsupport/program.h"
#include "testsupport/temp_folder.h"

namespace mdfe::loopback::testsupport {

namespace {

namespace fs = std::filesystem;
using mdfe::testsupport::OpenSsl;
using mdfe::testsupport::ReadFile;

// P-256 keys: made in an instant, where RSA keys would cost every test program seconds.
const std::vector<std::string> kNewKey = {"-newkey", "ec", "-pkeyopt", "ec_paramgen_curve:prime256v1", "-nodes"};

// Puts the extra options right after the subcommand, so {"req", "-x509", …} becomes {"req",
// "-newkey", "ec", …, "-x509", …}; args must not be empty.
std::vector<std::string> With(std::vector<std::string> args, const std::vector<std::string>& more) {
  args.insert(args.begin() + 1, more.begin(), more.end());
  return args;
}

// Both host names as subjectAltName, so one certificate serves either host.
const std::string kBothNames = std::string("subjectAltName=DNS:") + kHomologationHost + ",DNS:" + kProductionHost;

ServerIdentity Issue(const fs::path& dir, const std::string& name, const std::string& altNames, int days,
                     bool selfSigned) {
  const auto p = [&](const char* suffix) { return (dir / (name + suffix)).string(); };
  const std::string subject = "/O=Servidor Loopback/CN=" + name;
  if (selfSigned) {
    OpenSsl(With({"req", "-x509", "-keyout", p(".key"), "-out", p(".pem"), "-subj", subject, "-addext", altNames,
                  "-days", std::to_string(days)},
                 kNewKey));
  } else {
    OpenSsl(With({"req", "-keyout", p(".key"), "-out", p(".csr"), "-subj", subject, "-addext", altNames}, kNewKey));
    // -copy_extensions copy carries the subjectAltName from the request into the issued
    // certificate; -CAcreateserial creates the CA's serial file on first use.
    OpenSsl({"x509", "-req", "-in", p(".csr"), "-CA", (dir / "ca.pem").string(), "-CAkey", (dir / "ca.key").string(),
             "-CAcreateserial", "-days", std::to_string(days), "-copy_extensions", "copy", "-out", p(".pem")});
  }
  return {ReadFile(p(".pem")), ReadFile(p(".key"))};
}

ServerPki Make(const fs::path& dir) {
  OpenSsl(With({"req", "-x509", "-keyout", (dir / "ca.key").string(), "-out", (dir / "ca.pem").string(), "-subj",
                "/O=Autoridade Loopback/CN=Raiz de Teste", "-days", "30"},
               kNewKey));
  ServerPki pki;
  pki.caFile = dir / "ca.pem";
  pki.caPem = ReadFile(pki.caFile);
  pki.homologation = Issue(dir, "homologacao", kBothNames, 30, false);
  pki.wrongName = Issue(dir, "outro-servidor", "subjectAltName=DNS:outro-servidor.example", 30, false);
  // With -days -1 the validity ends a day before issue, so the certificate is already expired.
  pki.expired = Issue(dir, "expirado", kBothNames, -1, false);
  // Self-signed, so it chains to no CA made here.
  pki.untrusted = Issue(dir, "autoassinado", kBothNames, 30, true);
  return pki;
}

}  // namespace

const ServerPki& ServerCertificates() {
  static const mdfe::testsupport::TempFolder folder("loopback-pki-");  // removed when the program ends
  static const ServerPki pki = Make(folder.Path());
  return pki;
}

}  // namespace mdfe::loopback::testsupport
