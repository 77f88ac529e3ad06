#include "store_material.h"

#include <utility>

namespace mdfe::platform::testsupport {

namespace {
StoreMaterial Make(const std::filesystem::path& d) {
  auto p = [&](const char* name) { return (d / name).string(); };
  OpenSsl({"genpkey", "-algorithm", "RSA", "-pkeyopt", "rsa_keygen_bits:2048", "-out", p("keyA.pem")});
  OpenSsl({"req", "-x509", "-new", "-key", p("keyA.pem"), "-subj", "/CN=TRANSPORTES EXEMPLO LTDA/O=Exemplo",
           "-days", "365", "-sha256", "-out", p("certA.pem")});
  OpenSsl({"genpkey", "-algorithm", "RSA", "-pkeyopt", "rsa_keygen_bits:2048", "-out", p("caKey.pem")});
  OpenSsl({"req", "-x509", "-new", "-key", p("caKey.pem"), "-subj", "/CN=AC Teste", "-days", "365", "-out",
           p("ca.pem")});
  OpenSsl({"genpkey", "-algorithm", "RSA", "-pkeyopt", "rsa_keygen_bits:1024", "-out", p("keyB.pem")});
  OpenSsl({"req", "-new", "-key", p("keyB.pem"), "-subj", "/CN=Joao da Silva", "-out", p("b.csr")});
  OpenSsl({"x509", "-req", "-in", p("b.csr"), "-CA", p("ca.pem"), "-CAkey", p("caKey.pem"), "-set_serial",
           "0x8F01", "-days", "30", "-out", p("certB.pem")});
  OpenSsl({"rsa", "-in", p("keyB.pem"), "-traditional", "-out", p("keyB1.pem")});
  OpenSsl({"pkcs8", "-topk8", "-in", p("keyA.pem"), "-passout", "pass:segredo", "-out", p("keyAenc.pem")});
  OpenSsl({"genpkey", "-algorithm", "EC", "-pkeyopt", "ec_paramgen_curve:P-256", "-out", p("ec.pem")});
  for (const char* c : {"certA", "certB", "ca"})
    OpenSsl({"x509", "-in", p((std::string(c) + ".pem").c_str()), "-outform", "DER", "-out",
             p((std::string(c) + ".der").c_str())});
  OpenSsl({"pkcs12", "-export", "-inkey", p("keyA.pem"), "-in", p("certA.pem"), "-certfile", p("ca.pem"),
           "-passout", "pass:", "-out", p("a.p12")});
  OpenSsl({"pkcs12", "-export", "-inkey", p("keyA.pem"), "-in", p("certA.pem"), "-passout", "pass:x", "-out",
           p("apw.p12")});
  OpenSsl({"pkey", "-in", p("keyA.pem"), "-pubout", "-out", p("pubA.pem")});
  OpenSsl({"pkey", "-in", p("keyB.pem"), "-pubout", "-out", p("pubB.pem")});
  StoreMaterial m;
  m.dir = d;
  m.pubA = d / "pubA.pem";
  m.pubB = d / "pubB.pem";
  m.keyAFile = d / "keyA.pem";
  // Each text member and the file it is read from.
  const std::pair<std::string StoreMaterial::*, const char*> contents[] = {
      {&StoreMaterial::certA, "certA.pem"}, {&StoreMaterial::keyA, "keyA.pem"},
      {&StoreMaterial::keyAEncrypted, "keyAenc.pem"}, {&StoreMaterial::certB, "certB.pem"},
      {&StoreMaterial::keyB, "keyB.pem"}, {&StoreMaterial::keyBPkcs1, "keyB1.pem"},
      {&StoreMaterial::caCert, "ca.pem"}, {&StoreMaterial::ecKey, "ec.pem"},
      {&StoreMaterial::certADer, "certA.der"}, {&StoreMaterial::certBDer, "certB.der"},
      {&StoreMaterial::caDer, "ca.der"}, {&StoreMaterial::p12A, "a.p12"},
      {&StoreMaterial::p12APassword, "apw.p12"},
  };
  for (const auto& [member, name] : contents) m.*member = ReadFile(d / name);
  return m;
}
}  // namespace

const StoreMaterial& Material() {
  static TempFolder folder;
  static const StoreMaterial material = Make(folder.Path());
  return material;
}

}  // namespace mdfe::platform::testsupport
