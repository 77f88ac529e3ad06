#include "platform/certpicker/testsupport/test_store.h"

#include "testsupport/program.h"

namespace mdfe::platform::testsupport {

namespace fs = std::filesystem;
using mdfe::testsupport::OpenSsl;

namespace {

Material Make(const fs::path& d) {
  auto p = [&](const char* name) { return (d / name).string(); };
  const auto rsa = [&](const char* out) {
    OpenSsl({"genpkey", "-algorithm", "RSA", "-pkeyopt", "rsa_keygen_bits:2048", "-out", p(out)});
  };
  rsa("keyA.pem");
  OpenSsl({"req", "-x509", "-new", "-key", p("keyA.pem"), "-subj",
           "/CN=TRANSPORTES EXEMPLO LTDA:11222333000181/O=Transportes Exemplo", "-set_serial", "0x0A1FC3", "-days",
           "365", "-sha256", "-out", p("certA.pem")});
  rsa("caKey.pem");
  OpenSsl({"req", "-x509", "-new", "-key", p("caKey.pem"), "-subj", "/O=Autoridade Teste", "-days", "3650", "-out",
           p("ca.pem")});
  rsa("keyB.pem");
  OpenSsl({"req", "-new", "-key", p("keyB.pem"), "-subj", "/O=Organizacao Sem Nome Comum", "-out", p("b.csr")});
  OpenSsl({"x509", "-req", "-in", p("b.csr"), "-CA", p("ca.pem"), "-CAkey", p("caKey.pem"), "-set_serial", "0x8F01",
           "-days", "30", "-out", p("certB.pem")});
  rsa("keyC.pem");
  OpenSsl({"req", "-x509", "-new", "-key", p("keyC.pem"), "-subj", "/C=BR/OU=Setor", "-days", "365", "-out",
           p("certC.pem")});
  for (const char* c : {"certA", "certB", "certC"})
    OpenSsl({"x509", "-in", p((std::string(c) + ".pem").c_str()), "-outform", "DER", "-out",
             p((std::string(c) + ".der").c_str())});

  Material m;
  m.certA = ReadFile(d / "certA.pem");
  m.keyA = ReadFile(d / "keyA.pem");
  m.certB = ReadFile(d / "certB.pem");
  m.keyB = ReadFile(d / "keyB.pem");
  m.certADer = ReadFile(d / "certA.der");
  m.certBDer = ReadFile(d / "certB.der");
  m.certCDer = ReadFile(d / "certC.der");
  m.certAFile = d / "certA.pem";
  m.caFile = d / "ca.pem";
  return m;
}

}  // namespace

const Material& Certificates() {
  static const mdfe::testsupport::TempFolder folder("selvarin-material-");  // removed when the program ends
  static const Material material = Make(folder.Path());
  return material;
}

TestStore::TestStore() : dataHome_("XDG_DATA_HOME", (root_ / "data").string()) {
  fs::create_directories(Store());
  fs::create_directories(Host());
  host_ = std::make_unique<platform::ScopedHostFolder>(Host());
}

TestStore::~TestStore() = default;

void TestStore::Put(const std::string& name, const std::string& bytes, mode_t mode) const {
  WriteFile(Store() / name, bytes, mode);
}

void TestStore::PutStandardRows() const {
  const Material& m = Certificates();
  Put("a.pem", m.certA + m.keyA);
  Put("b.pem", m.certB + m.keyB);
  Put("c.der", m.certCDer);
}

}  // namespace mdfe::platform::testsupport
