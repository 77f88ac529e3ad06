/*
 * Builds the shared test certificates once per process, and the per-test store around them.
 * Certificates and ChainedCertificates keep their PKI builder and its material in function-local
 * statics, so the first call pays for key generation and later calls reuse it. TestStore points
 * XDG_DATA_HOME at its temporary folder, creates the store and host folders, then installs the
 * host folder. Put writes files into that store.
 */
#include "platform/certpicker/testsupport/test_store.h"

#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <stdexcept>

#include "testsupport/pki.h"

namespace mdfe::platform::testsupport {

namespace fs = std::filesystem;

namespace {

// B is issued by the CA and lives 30 days. C gets neither CN nor O, and only its DER certificate
// is kept, which is why C is listed without a key.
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
  m.p12A = pki.Pkcs12(a, {.name = "a"}).bytes;
  m.p12ALegacy = pki.Pkcs12(a, {.name = "a-legacy", .legacy = true}).bytes;
  m.certAFile = a.certificateFile;
  m.caFile = ca.certificateFile;
  return m;
}

}  // namespace

const Material& Certificates() {
  // The builder is constructed before the material, so as a static it is destroyed after it.
  static mdfe::testsupport::PkiBuilder pki("selvarin-material-");  // removed when the program ends
  static const Material material = Make(pki);
  return material;
}

const ChainedMaterial& ChainedCertificates() {
  static mdfe::testsupport::PkiBuilder pki("chained-material-");  // removed when the program ends
  static const ChainedMaterial material = [] {
    const auto root = pki.Authority({.name = "raiz", .subject = "/O=ICP-Brasil de Teste/CN=Raiz de Teste", .days = 3650});
    // These extensions make the intermediate a CA able to sign certificates, so it can issue the
    // leaf and the leaf chains to the root.
    const auto intermediate =
        pki.Leaf(root, {.name = "ac",
                        .subject = "/O=ICP-Brasil de Teste/CN=AC Intermediaria de Teste",
                        .days = 3650,
                        .extensions = std::vector<std::string>{"basicConstraints=critical,CA:TRUE",
                                                               "keyUsage=critical,keyCertSign,cRLSign",
                                                               "subjectKeyIdentifier=hash",
                                                               "authorityKeyIdentifier=keyid:always"}});
    const auto leaf =
        pki.Leaf(intermediate, {.name = "cliente", .subject = "/CN=TRANSPORTES CADEIA LTDA:11222333000181", .days = 30});
    return ChainedMaterial{root.certificatePem, root.certificateDer, intermediate.certificatePem,
                           intermediate.certificateDer, leaf.certificatePem, leaf.certificateDer, leaf.keyPem};
  }();
  return material;
}

// dataHome_ can use root_ here because root_ is declared first and so already exists. host_ is set
// last, after both folders have been created.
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

void TestStore::GiveToUnprivilegedUser() const {
  // lchown changes a symbolic link itself and not its target, so links are handed over while what
  // they point at is left alone. The first failure throws with the errno text.
  const auto give = [](const fs::path& path) {
    if (::lchown(path.c_str(), UnprivilegedUser(), UnprivilegedGroup()) != 0)
      throw std::runtime_error("cannot hand over " + path.string() + ": " + std::strerror(errno));
  };
  give(Root());
  for (const auto& entry : fs::recursive_directory_iterator(Root())) give(entry.path());
}

}  // namespace mdfe::platform::testsupport
