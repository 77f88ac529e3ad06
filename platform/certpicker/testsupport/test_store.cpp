#include "platform/certpicker/testsupport/test_store.h"

#include <grp.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <stdexcept>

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
  m.p12A = pki.Pkcs12(a, {.name = "a"}).bytes;
  m.p12ALegacy = pki.Pkcs12(a, {.name = "a-legacy", .legacy = true}).bytes;
  m.certAFile = a.certificateFile;
  m.caFile = ca.certificateFile;
  return m;
}

}  // namespace

const Material& Certificates() {
  static mdfe::testsupport::PkiBuilder pki("selvarin-material-");  // removed when the program ends
  static const Material material = Make(pki);
  return material;
}

const ChainedMaterial& ChainedCertificates() {
  static mdfe::testsupport::PkiBuilder pki("chained-material-");  // removed when the program ends
  static const ChainedMaterial material = [] {
    const auto root = pki.Authority({.name = "raiz", .subject = "/O=ICP-Brasil de Teste/CN=Raiz de Teste", .days = 3650});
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

namespace {

bool WriteAll(int fd, const std::string& bytes) {
  for (std::size_t done = 0; done < bytes.size();) {
    const ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return false;
    done += static_cast<std::size_t>(n);
  }
  return true;
}

void ReadToEnd(int fd, std::string& out) {
  char buffer[4096];
  for (ssize_t n; (n = ::read(fd, buffer, sizeof buffer)) != 0;) {
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) return;
    out.append(buffer, static_cast<std::size_t>(n));
  }
}

}  // namespace

void TestStore::GiveToUnprivilegedUser() const {
  const auto give = [](const fs::path& path) {
    if (::lchown(path.c_str(), UnprivilegedUser(), UnprivilegedGroup()) != 0)
      throw std::runtime_error("cannot hand over " + path.string() + ": " + std::strerror(errno));
  };
  give(Root());
  for (const auto& entry : fs::recursive_directory_iterator(Root())) give(entry.path());
}

uid_t UnprivilegedUser() { return ::geteuid() == 0 ? 65534 : ::geteuid(); }
gid_t UnprivilegedGroup() { return ::geteuid() == 0 ? 65534 : ::getegid(); }

ChildResult RunAsUnprivilegedUser(const std::function<std::string()>& body) {
  int errors[2], result[2];
  if (::pipe(errors) != 0 || ::pipe(result) != 0) throw std::runtime_error("no pipe");
  const pid_t child = ::fork();
  if (child < 0) throw std::runtime_error("no fork");
  if (child == 0) {
    ::dup2(errors[1], STDERR_FILENO);
    ::close(errors[0]);
    ::close(errors[1]);
    ::close(result[0]);
    if (::geteuid() == 0 && (::setgroups(0, nullptr) != 0 || ::setgid(UnprivilegedGroup()) != 0 ||
                             ::setuid(UnprivilegedUser()) != 0))
      ::_exit(126);
    const std::string value = body();
    if (!WriteAll(result[1], value)) ::_exit(125);
    ::_exit(0);
  }
  ::close(errors[1]);
  ::close(result[1]);
  // Standard error first: the result comes only once the body is done, and
  // a child blocked on a full standard error would never get there.
  ChildResult out;
  ReadToEnd(errors[0], out.errors);
  ReadToEnd(result[0], out.result);
  ::close(errors[0]);
  ::close(result[0]);
  int status = 0;
  while (::waitpid(child, &status, 0) < 0 && errno == EINTR) {
  }
  out.ended = WIFEXITED(status) && WEXITSTATUS(status) == 0;
  return out;
}

}  // namespace mdfe::platform::testsupport
