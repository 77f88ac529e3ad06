/*
 * Builds the keys and certificates the store tests use, then collects them in a StoreMaterial as
 * PEM, DER and PKCS#12 texts plus file paths. Make issues the certificates through the PKI
 * builder, then runs openssl on their key files to make the other key forms and reads those back.
 * Material keeps the builder and the material in function-local statics, so the builder's files
 * that tests hand to openssl (keyAFile, pubA, pubB) stay for the whole program, and the first
 * caller pays for the making.
 */
#include "store_material.h"

#include <stdexcept>

#include "testsupport/pki.h"

namespace mdfe::platform::testsupport {

namespace {

// openssl on files of the material's folder; the making stops at a failure.
void Convert(const std::vector<std::string>& arguments) {
  // Throwing here makes the first Material() call throw. Because the static's initialization did
  // not finish, a later call tries Make again.
  const ProcessResult r = RunOpenSsl(arguments);
  if (!r.Succeeded()) throw std::runtime_error(r.Describe());
}

StoreMaterial Make(PkiBuilder& pki) {
  const IssuedCertificate a = pki.SelfSigned({.name = "certA", .subject = "/CN=TRANSPORTES EXEMPLO LTDA/O=Exemplo"});
  const IssuedCertificate ca = pki.Authority({.name = "ca", .subject = "/CN=AC Teste"});
  const IssuedCertificate b =
      pki.Leaf(ca, {.name = "certB", .subject = "/CN=Joao da Silva", .bits = 1024, .serial = "8F01", .days = 30});
  const Pkcs12File p12 = pki.Pkcs12(a, {.name = "a", .chain = {&ca}});
  const Pkcs12File p12Password = pki.Pkcs12(a, {.name = "apw", .password = "x"});
  const Pkcs12File p12Legacy = pki.Pkcs12(a, {.name = "alegacy", .chain = {&ca}, .legacy = true});

  const std::filesystem::path& d = pki.Folder();
  auto p = [&](const char* name) { return (d / name).string(); };
  // -traditional writes B's key as PKCS#1, which is keyBPkcs1.
  Convert({"rsa", "-in", b.keyFile.string(), "-traditional", "-out", p("keyB1.pem")});
  Convert({"pkcs8", "-topk8", "-in", a.keyFile.string(), "-passout", "pass:segredo", "-out", p("keyAenc.pem")});
  Convert({"genpkey", "-algorithm", "EC", "-pkeyopt", "ec_paramgen_curve:P-256", "-out", p("ec.pem")});
  Convert({"pkey", "-in", a.keyFile.string(), "-pubout", "-out", p("pubA.pem")});
  Convert({"pkey", "-in", b.keyFile.string(), "-pubout", "-out", p("pubB.pem")});

  StoreMaterial m;
  m.dir = d;
  m.pubA = d / "pubA.pem";
  m.pubB = d / "pubB.pem";
  m.keyAFile = a.keyFile;
  m.certA = a.certificatePem;
  m.keyA = a.keyPem;
  m.certB = b.certificatePem;
  m.keyB = b.keyPem;
  m.caCert = ca.certificatePem;
  m.certADer = a.certificateDer;
  m.certBDer = b.certificateDer;
  m.caDer = ca.certificateDer;
  m.p12A = p12.bytes;
  m.p12APassword = p12Password.bytes;
  m.p12ALegacy = p12Legacy.bytes;
  m.keyAEncrypted = testcore::ReadFile(d / "keyAenc.pem");
  m.keyBPkcs1 = testcore::ReadFile(d / "keyB1.pem");
  m.ecKey = testcore::ReadFile(d / "ec.pem");
  return m;
}

}  // namespace

const StoreMaterial& Material() {
  static PkiBuilder pki("mdfe-store-material-");
  static const StoreMaterial material = Make(pki);
  return material;
}

}  // namespace mdfe::platform::testsupport
