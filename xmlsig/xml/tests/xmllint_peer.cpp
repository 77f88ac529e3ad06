#include "xmlsig/xml/tests/xmllint_peer.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <stdexcept>

extern char** environ;

namespace sv::test {

namespace {

constexpr const char* kXmllint = "/usr/bin/xmllint";

// A private folder for the exchange files, removed at exit.
class ScratchFolder {
public:
  ScratchFolder() {
    std::string pattern = (std::filesystem::temp_directory_path() / "sv_xmllint_XXXXXX").string();
    if (::mkdtemp(pattern.data()) == nullptr) throw std::runtime_error("mkdtemp failed");
    path_ = pattern;
  }
  ~ScratchFolder() {
    std::error_code ignored;
    std::filesystem::remove_all(path_, ignored);
  }
  ScratchFolder(const ScratchFolder&) = delete;
  ScratchFolder& operator=(const ScratchFolder&) = delete;
  const std::filesystem::path& Path() const { return path_; }

private:
  std::filesystem::path path_;
};

const std::filesystem::path& Scratch() {
  static ScratchFolder folder;
  return folder.Path();
}

}  // namespace

bool XmllintInstalled() { return ::access(kXmllint, X_OK) == 0; }

std::optional<std::string> Xmllint(const std::vector<std::string>& options, const std::string& bytes) {
  const std::filesystem::path input = Scratch() / "input.xml";
  const std::filesystem::path output = Scratch() / "output";
  {
    std::ofstream file(input, std::ios::binary | std::ios::trunc);
    file.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    if (!file) throw std::runtime_error("cannot write the xmllint input");
  }
  std::vector<std::string> args{kXmllint, "--nonet"};
  args.insert(args.end(), options.begin(), options.end());
  args.push_back(input.string());
  std::vector<char*> argv;
  for (std::string& a : args) argv.push_back(a.data());
  argv.push_back(nullptr);

  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, output.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
  posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
  pid_t pid = 0;
  const int spawned = posix_spawn(&pid, kXmllint, &actions, nullptr, argv.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  if (spawned != 0) throw std::runtime_error("cannot start xmllint");
  int status = 0;
  if (::waitpid(pid, &status, 0) != pid) throw std::runtime_error("lost xmllint");
  if (!WIFEXITED(status)) throw std::runtime_error("xmllint crashed");
  if (WEXITSTATUS(status) != 0) return std::nullopt;
  std::ifstream result(output, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(result), std::istreambuf_iterator<char>());
}

}  // namespace sv::test
