// Shell command lines, for a peer that only a pipeline can drive. Prefer
// RunProcess (testsupport/program.h): an argument list needs no quoting.
#pragma once

#include <filesystem>
#include <string>

namespace mdfe::testsupport {

// Single-quoted for the shell, with embedded quotes kept.
std::string Quote(const std::filesystem::path& path);

struct CommandResult {
  int status = -1;     // the exit status; -1 when the command did not end normally
  std::string output;  // standard output and standard error
};
CommandResult RunCommand(const std::string& command);

// Standard output alone; the current test fails when the command exits non-zero.
std::string OutputOf(const std::string& command);

}  // namespace mdfe::testsupport
