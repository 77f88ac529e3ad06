#include "bench/support/bench_support.h"

#include <fcntl.h>
#include <spawn.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <sys/wait.h>

#include <fstream>
#include <stdexcept>
#include <system_error>

#include "platform/files/files.h"

extern char** environ;

namespace mdfe::bench {

namespace fs = std::filesystem;

int RunQuiet(std::vector<std::string> argv) {
  std::vector<char*> args;
  for (std::string& a : argv) args.push_back(a.data());
  args.push_back(nullptr);
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
  pid_t pid = -1;
  const int rc = posix_spawnp(&pid, args[0], &actions, nullptr, args.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  int status = 0;
  if (rc != 0 || waitpid(pid, &status, 0) < 0) return -1;
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

RunFolder::RunFolder(const fs::path& parent, std::string_view prefix) {
  std::string pattern = (parent / (std::string(prefix) + "XXXXXX")).string();
  if (::mkdtemp(pattern.data()) == nullptr) throw std::runtime_error("cannot make a folder in " + parent.string());
  path_ = pattern;
}

RunFolder::~RunFolder() {
  std::error_code ec;
  fs::remove_all(path_, ec);
}

KeyFiles MakeKeyAndCertificate(const fs::path& folder, int bits, int days) {
  KeyFiles files{folder / "key.pem", folder / "cert.pem"};
  if (RunQuiet({"openssl", "req", "-x509", "-newkey", "rsa:" + std::to_string(bits), "-nodes", "-days", std::to_string(days),
                "-subj", "/C=BR/O=Bench/CN=Bench", "-keyout", files.key.string(), "-out",
                files.certificate.string()}) != 0)
    throw std::runtime_error("openssl could not make the key");
  return files;
}

void WriteFile(const fs::path& path, std::string_view bytes, mode_t mode) {
  {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    out.close();
    if (!out) throw std::runtime_error("cannot write " + path.string());
  }
  if (::chmod(path.c_str(), mode) != 0) throw std::runtime_error("cannot set the mode of " + path.string());
}

void WriteStoreRow(const KeyFiles& files, const fs::path& row) {
  WriteFile(row, "", 0600);  // private before the key goes in
  WriteFile(row, platform::ReadWholeFile(files.certificate) + platform::ReadWholeFile(files.key), 0600);
}

}  // namespace mdfe::bench
