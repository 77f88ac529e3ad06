/*
 * Test helpers that run the openssl command-line tool and read and write files. Material() builds,
 * once per process, the keys, certificates and PKCS #12 files the store tests use. Run spawns a
 * program found on PATH with its output discarded and returns its exit status. OpenSsl asserts
 * that an `openssl` command exits with 0. Make must run its commands in this order, because later
 * commands read files that earlier ones write.
 */
#include "openssl_cli.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>

#include <fstream>
#include <sstream>

extern char** environ;

namespace mdfe::platform::testsupport {

int Run(const std::vector<std::string>& argv) {
  std::vector<char*> args;
  // posix_spawnp wants non-const char pointers, but it does not change the strings; `argv` must
  // outlive the call.
  for (const std::string& a : argv) args.push_back(const_cast<char*>(a.c_str()));
  args.push_back(nullptr);
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  // Output and errors of the child go to /dev/null; the test process's own descriptors are
  // untouched.
  posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
  posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
  pid_t pid;
  const int rc = posix_spawnp(&pid, args[0], &actions, nullptr, args.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  // A failed spawn, such as openssl not being on PATH, returns -1, which is the same value a
  // signal death gives.
  if (rc != 0) return -1;
  int status = 0;
  // The wait is retried when a signal interrupts it.
  while (waitpid(pid, &status, 0) < 0 && errno == EINTR) {
  }
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

void OpenSsl(const std::vector<std::string>& args) {
  std::vector<std::string> argv{"openssl"};
  argv.insert(argv.end(), args.begin(), args.end());
  std::string line;
  // The whole command line is joined so that a failed assertion shows which command failed.
  for (const auto& a : argv) line += a + " ";
  // A fatal gtest assertion only returns from this helper; Make keeps running the following
  // commands.
  ASSERT_EQ(Run(argv), 0) << line;
}

std::string Read(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream s;
  s << in.rdbuf();
  return s.str();
}

void Write(const std::filesystem::path& path, const std::string& bytes, mode_t mode) {
  // The temporary stream is flushed and closed at the end of this statement, before chmod runs on
  // the written file.
  std::ofstream(path, std::ios::binary | std::ios::trunc) << bytes;
  ::chmod(path.c_str(), mode);
}

TempFolder::TempFolder() {
  char templ[] = "/tmp/mdfe-store-test-XXXXXX";
  // mkdtemp replaces the X's in `templ` and creates the directory with mode 0700.
  if (::mkdtemp(templ)) path_ = templ;
}

TempFolder::~TempFolder() {
  std::error_code ec;
  // The error_code overload keeps the destructor from throwing when removal fails.
  std::filesystem::remove_all(path_, ec);
}

}  // namespace mdfe::platform::testsupport

#include "store_material.h"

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
  // keyB is a smaller key, and certB is issued by the CA made just above, so files with certB can
  // carry a chain.
  OpenSsl({"genpkey", "-algorithm", "RSA", "-pkeyopt", "rsa_keygen_bits:1024", "-out", p("keyB.pem")});
  OpenSsl({"req", "-new", "-key", p("keyB.pem"), "-subj", "/CN=Joao da Silva", "-out", p("b.csr")});
  OpenSsl({"x509", "-req", "-in", p("b.csr"), "-CA", p("ca.pem"), "-CAkey", p("caKey.pem"), "-set_serial",
           "0x8F01", "-days", "30", "-out", p("certB.pem")});
  // -traditional writes keyB in PKCS #1 form; genpkey had written it as PKCS #8.
  OpenSsl({"rsa", "-in", p("keyB.pem"), "-traditional", "-out", p("keyB1.pem")});
  // A password-encrypted PKCS #8 copy of keyA, for files whose key cannot be used.
  OpenSsl({"pkcs8", "-topk8", "-in", p("keyA.pem"), "-passout", "pass:segredo", "-out", p("keyAenc.pem")});
  OpenSsl({"genpkey", "-algorithm", "EC", "-pkeyopt", "ec_paramgen_curve:P-256", "-out", p("ec.pem")});
  for (const char* c : {"certA", "certB", "ca"})
    OpenSsl({"x509", "-in", p((std::string(c) + ".pem").c_str()), "-outform", "DER", "-out",
             p((std::string(c) + ".der").c_str())});
  OpenSsl({"pkcs12", "-export", "-inkey", p("keyA.pem"), "-in", p("certA.pem"), "-certfile", p("ca.pem"),
           "-passout", "pass:", "-out", p("a.p12")});
  // Unlike a.p12, this file carries no CA certificate and is protected by a password.
  OpenSsl({"pkcs12", "-export", "-inkey", p("keyA.pem"), "-in", p("certA.pem"), "-passout", "pass:x", "-out",
           p("apw.p12")});
  OpenSsl({"pkey", "-in", p("keyA.pem"), "-pubout", "-out", p("pubA.pem")});
  OpenSsl({"pkey", "-in", p("keyB.pem"), "-pubout", "-out", p("pubB.pem")});
  StoreMaterial m;
  m.dir = d;
  m.certA = Read(d / "certA.pem");
  m.keyA = Read(d / "keyA.pem");
  m.keyAEncrypted = Read(d / "keyAenc.pem");
  m.certB = Read(d / "certB.pem");
  m.keyB = Read(d / "keyB.pem");
  m.keyBPkcs1 = Read(d / "keyB1.pem");
  m.caCert = Read(d / "ca.pem");
  m.ecKey = Read(d / "ec.pem");
  m.certADer = Read(d / "certA.der");
  m.certBDer = Read(d / "certB.der");
  m.caDer = Read(d / "ca.der");
  m.p12A = Read(d / "a.p12");
  m.p12APassword = Read(d / "apw.p12");
  // These three fields hold paths, not file contents; the files live in the static folder.
  m.pubA = d / "pubA.pem";
  m.pubB = d / "pubB.pem";
  m.keyAFile = d / "keyA.pem";
  return m;
}
}  // namespace

const StoreMaterial& Material() {
  // Function-local statics: the folder is built first and destroyed last, so material's paths stay
  // valid until exit, and the folder is removed then.
  static TempFolder folder;
  static const StoreMaterial material = Make(folder.Path());
  return material;
}

}  // namespace mdfe::platform::testsupport
