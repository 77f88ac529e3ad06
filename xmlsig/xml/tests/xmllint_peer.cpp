#include "xmlsig/xml/tests/xmllint_peer.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <stdexcept>

#include "testsupport/files.h"
#include "testsupport/temp_folder.h"

extern char** environ;

namespace sv::test {

namespace {

constexpr const char* kXmllint = "/usr/bin/xmllint";

// A private folder for the exchange files, removed at exit.
const std::filesystem::path& Scratch() {
  static const mdfe::testsupport::TempFolder folder;
  return folder.Path();
}

}  // namespace

bool XmllintInstalled() { return ::access(kXmllint, X_OK) == 0; }

std::optional<std::string> Xmllint(const std::vector<std::string>& options, const std::string& bytes) {
  const std::filesystem::path input = Scratch() / "input.xml";
  const std::filesystem::path output = Scratch() / "output";
  mdfe::testsupport::WriteFile(input, bytes);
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
  return mdfe::testsupport::ReadFile(output);
}

}  // namespace sv::test
