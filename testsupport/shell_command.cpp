#include "testsupport/shell_command.h"

#include <gtest/gtest.h>
#include <stdio.h>
#include <sys/wait.h>

namespace mdfe::testsupport {

namespace {

CommandResult Capture(const std::string& command) {
  CommandResult result;
  FILE* pipe = ::popen(command.c_str(), "r");
  if (pipe == nullptr) return result;
  char buffer[4096];
  std::size_t n;
  while ((n = std::fread(buffer, 1, sizeof buffer, pipe)) > 0) result.output.append(buffer, n);
  const int status = ::pclose(pipe);
  result.status = status != -1 && WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  return result;
}

}  // namespace

std::string Quote(const std::filesystem::path& path) {
  std::string quoted = "'";
  for (const char c : path.string()) quoted += c == '\'' ? std::string("'\\''") : std::string(1, c);
  return quoted + "'";
}

CommandResult RunCommand(const std::string& command) { return Capture(command + " 2>&1"); }

std::string OutputOf(const std::string& command) {
  CommandResult result = Capture(command);
  EXPECT_EQ(result.status, 0) << "failed: " << command;
  return std::move(result.output);
}

}  // namespace mdfe::testsupport
