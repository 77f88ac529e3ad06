#include "platform/certpicker/testsupport/test_store.h"

#include "testsupport/pki.h"

namespace mdfe::platform::testsupport {

namespace fs = std::filesystem;

namespace {

Material Make(mdfe::testsupport::PkiBuilder& pki) {
  const auto a = pki.SelfSigned({.name = "certA",
                                 .subject = "/CN=TRANSPORTES EXEMPLO LTDA:11222333000181/O=Transportes Exemplo",
                                 .serial = "0A1FC3"});
  const auto ca = pki.Authority({.name = "ca", .subject = "/O=Autoridade Teste", .days = 3650});
  const auto b = pki.Leaf(ca, {.name = "certB", .subject = "/O=Organizacao Sem Nome Comum", .serial = "8F01", .days = 30});
  const auto c = pki.SelfSigned({.name = "certC", .subject = "/C=BR/OU=Setor"});

  Material m;
  m.certA = a.certificatePem;
  m.keyA = a.keyPem;
  m.certB = b.certificatePem;
  m.keyB = b.keyPem;
  m.certADer = a.certificateDer;
  m.certBDer = b.certificateDer;
  m.certCDer = c.certificateDer;
  m.certAFile = a.certificateFile;
  m.caFile = ca.certificateFile;
  return m;
}

}  // namespace

const Material& Certificates() {
  static mdfe::testsupport::PkiBuilder pki("mdfe-store-material-");  // its folder goes when the program ends
  static const Material material = Make(pki);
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
