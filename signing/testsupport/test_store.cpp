/*
 * Builds one shared set of RSA keys and certificates for the test program, and gives each test its
 * own store folder with XDG_DATA_HOME pointed inside it. Certificates() creates a temporary folder
 * and the material the first time it is called, by running the openssl command line, and keeps
 * both in function statics until the program ends. TestStore's constructor makes a temporary root
 * and its folders, saves XDG_DATA_HOME and replaces it, then installs a ScopedHostFolder. Its
 * destructor undoes those steps in reverse order and deletes the root. Put and PutStandardRows
 * write files into the store folder.
 */
#include "signing/testsupport/test_store.h"

#include <gtest/gtest.h>
#include <stdlib.h>
#include <sys/stat.h>

#include <fstream>
#include <sstream>

#include "platform/certstore/tests/openssl_cli.h"

namespace mdfe::signing::testsupport {

namespace fs = std::filesystem;
using platform::testsupport::OpenSsl;

namespace {

// mkdtemp replaces the trailing six X's in place and creates a folder with a unique name; when it
// fails, the result is an empty path.
fs::path MakeTempFolder(const char* prefix) {
  std::string templ = (fs::temp_directory_path() / (std::string(prefix) + "XXXXXX")).string();
  if (!::mkdtemp(templ.data())) return {};
  return templ;
}

Material Make(const fs::path& d) {
  auto p = [&](const char* name) { return (d / name).string(); };
  // Each call makes a fresh 2048-bit RSA key, so the material differs from one run of the test
  // program to the next.
  const auto rsa = [&](const char* out) {
    OpenSsl({"genpkey", "-algorithm", "RSA", "-pkeyopt", "rsa_keygen_bits:2048", "-out", p(out)});
  };
  rsa("keyA.pem");
  // Certificate A is self-signed with its own key, uses sha256, lasts 365 days, has a fixed serial
  // and has a subject with a common name.
  OpenSsl({"req", "-x509", "-new", "-key", p("keyA.pem"), "-subj",
           "/CN=TRANSPORTES EXEMPLO LTDA:11222333000181/O=Transportes Exemplo", "-set_serial", "0x0A1FC3", "-days",
           "365", "-sha256", "-out", p("certA.pem")});
  rsa("caKey.pem");
  OpenSsl({"req", "-x509", "-new", "-key", p("caKey.pem"), "-subj", "/O=Autoridade Teste", "-days", "3650", "-out",
           p("ca.pem")});
  // Certificate B is not self-signed: a request made from keyB is signed with the CA's key, and
  // its subject has only an organization and no common name.
  rsa("keyB.pem");
  OpenSsl({"req", "-new", "-key", p("keyB.pem"), "-subj", "/O=Organizacao Sem Nome Comum", "-out", p("b.csr")});
  OpenSsl({"x509", "-req", "-in", p("b.csr"), "-CA", p("ca.pem"), "-CAkey", p("caKey.pem"), "-set_serial", "0x8F01",
           "-days", "30", "-out", p("certB.pem")});
  rsa("keyC.pem");
  // Certificate C's subject has only a country and an organizational unit; its key is not kept in
  // Material.
  OpenSsl({"req", "-x509", "-new", "-key", p("keyC.pem"), "-subj", "/C=BR/OU=Setor", "-days", "365", "-out",
           p("certC.pem")});
  // DER copies of the three certificates serve the tests that read the binary form.
  for (const char* c : {"certA", "certB", "certC"})
    OpenSsl({"x509", "-in", p((std::string(c) + ".pem").c_str()), "-outform", "DER", "-out",
             p((std::string(c) + ".der").c_str())});

  // Both the bytes and the paths are kept, for tests that pass contents and for tests that pass
  // files.
  Material m;
  m.dir = d;
  m.certA = ReadFile(d / "certA.pem");
  m.keyA = ReadFile(d / "keyA.pem");
  m.certB = ReadFile(d / "certB.pem");
  m.keyB = ReadFile(d / "keyB.pem");
  m.caCert = ReadFile(d / "ca.pem");
  m.certADer = ReadFile(d / "certA.der");
  m.certBDer = ReadFile(d / "certB.der");
  m.certCDer = ReadFile(d / "certC.der");
  m.certAFile = d / "certA.pem";
  m.certBFile = d / "certB.pem";
  m.caFile = d / "ca.pem";
  m.certCFile = d / "certC.pem";
  return m;
}

// Removed when the test program ends.
struct MaterialFolder {
  fs::path path = MakeTempFolder("selvarin-material-");
  ~MaterialFolder() {
    std::error_code ec;
    fs::remove_all(path, ec);
  }
};

}  // namespace

// Statics are destroyed in reverse order, so the material goes first and the folder is removed at
// exit; the first call is slow because it runs openssl several times.
const Material& Certificates() {
  static MaterialFolder folder;
  static const Material material = Make(folder.path);
  return material;
}

// The temporary root is made in the initializer list, before the body creates the folders.
TestStore::TestStore() : root_(MakeTempFolder("selvarin-test-")) {
  fs::create_directories(Store());
  fs::create_directories(Host());
  // Remembering whether the variable existed lets the destructor unset it again rather than leave
  // it set to an empty value.
  if (const char* xdg = std::getenv("XDG_DATA_HOME")) {
    hadXdg_ = true;
    savedXdg_ = xdg;
  }
  setenv("XDG_DATA_HOME", (root_ / "data").c_str(), 1);
  // The host folder is installed last, after XDG_DATA_HOME already points into the root.
  host_ = std::make_unique<platform::ScopedHostFolder>(Host());
}

TestStore::~TestStore() {
  // Teardown runs in reverse order of setup: the host folder goes first, then the environment is
  // restored, then the files are deleted.
  host_.reset();
  if (hadXdg_)
    setenv("XDG_DATA_HOME", savedXdg_.c_str(), 1);
  else
    unsetenv("XDG_DATA_HOME");
  // The error_code overload keeps a failed removal from throwing out of the destructor.
  std::error_code ec;
  fs::remove_all(root_, ec);
}

void TestStore::Put(const std::string& name, const std::string& bytes, mode_t mode) const {
  WriteFile(Store() / name, bytes, mode);
}

// a.pem and b.pem each hold a certificate followed by its key in one PEM file; c.der holds only
// C's DER certificate, with no key.
void TestStore::PutStandardRows() const {
  const Material& m = Certificates();
  Put("a.pem", m.certA + m.keyA);
  Put("b.pem", m.certB + m.keyB);
  Put("c.der", m.certCDer);
}

std::string ReadFile(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream s;
  s << in.rdbuf();
  return s.str();
}

void WriteFile(const fs::path& path, const std::string& bytes, mode_t mode) {
  // An existing file is truncated; the mode is applied after the bytes are written.
  std::ofstream(path, std::ios::binary | std::ios::trunc) << bytes;
  ::chmod(path.c_str(), mode);
}

}  // namespace mdfe::signing::testsupport
