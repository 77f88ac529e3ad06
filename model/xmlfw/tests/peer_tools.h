// Runs a test peer (xmllint) without a shell and collects what it printed.
#pragma once

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "model/xmlfw/tests/test_files.h"

extern char** environ;

namespace mdfe::test {

struct PeerResult {
  int exitCode = -1;
  std::string output;  // standard output and standard error together
};

inline PeerResult RunPeer(const std::vector<std::string>& argv) {
  TempFolder folder;
  const std::string outputPath = folder.File("output.txt");
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, outputPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
  posix_spawn_file_actions_adddup2(&actions, STDOUT_FILENO, STDERR_FILENO);
  std::vector<char*> args;
  for (const std::string& arg : argv) args.push_back(const_cast<char*>(arg.c_str()));
  args.push_back(nullptr);
  PeerResult result;
  pid_t pid = 0;
  if (posix_spawnp(&pid, args[0], &actions, nullptr, args.data(), environ) == 0) {
    int status = 0;
    if (waitpid(pid, &status, 0) == pid && WIFEXITED(status)) result.exitCode = WEXITSTATUS(status);
  }
  posix_spawn_file_actions_destroy(&actions);
  result.output = ReadFile(outputPath);
  return result;
}

// The official schemas, kept with the MDF-e binding's test data.
inline std::string SchemaFile(const std::string& name) {
  const char* root = std::getenv("MDFE_SOURCE_DIR");
  return std::string(root != nullptr ? root : ".") + "/schemas/PL_MDFe_300a/" + name;
}

inline PeerResult ValidateWithSchema(const std::string& file, const std::string& schema) {
  return RunPeer({"xmllint", "--noout", "--schema", SchemaFile(schema), file});
}

}  // namespace mdfe::test
