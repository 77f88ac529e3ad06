/*
 * Runs command lines through /bin/sh -c on top of the process runner. Quote makes a path one
 * single-quoted shell word. RunCommand merges both streams and reduces the ending to a status, and
 * OutputOf keeps standard output and reports a failure to the current test.
 */
#include "testsupport/shell_command.h"

#include <gtest/gtest.h>

#include "testsupport/core/process.h"

namespace mdfe::testsupport {

std::string Quote(const std::filesystem::path& path) {
  std::string quoted = "'";
  // Each ' becomes '\'', which closes the quote, adds an escaped quote and reopens it; for
  // example, it's becomes 'it'\''s'.
  for (const char c : path.string()) quoted += c == '\'' ? std::string("'\\''") : std::string(1, c);
  return quoted + "'";
}

CommandResult RunCommand(const std::string& command) {
  const testcore::ProcessResult r = testcore::RunProcess({"/bin/sh", "-c", command}, {.errorsToOutput = true});
  // A signal death or a timeout leaves no usable status, so it becomes -1.
  return CommandResult{r.exitStatus && !r.timedOut ? *r.exitStatus : -1, r.output};
}

std::string OutputOf(const std::string& command) {
  testcore::ProcessResult r = testcore::RunProcess({"/bin/sh", "-c", command});
  EXPECT_TRUE(r.Succeeded()) << "failed: " << command << ": " << r.Ending() << "\n" << r.errors;
  // Standard error stays out of the returned text and appears only in the failure message above.
  return std::move(r.output);
}

}  // namespace mdfe::testsupport
