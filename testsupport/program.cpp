/*
 * Adapts process results to GoogleTest. A result prints as its Describe() text, Succeeded turns it
 * into an assertion, RunProgram reduces it to one integer, and OpenSsl fails the current test when
 * openssl does not exit 0.
 */
#include "testsupport/program.h"

#include "testsupport/core/peers.h"

namespace mdfe::testcore {

// Declared in testcore beside ProcessResult so that GoogleTest finds it by argument-dependent
// lookup.
void PrintTo(const ProcessResult& result, std::ostream* os) { *os << result.Describe(); }

}  // namespace mdfe::testcore

namespace mdfe::testsupport {

::testing::AssertionResult Succeeded(const ProcessResult& result) {
  if (result.Succeeded()) return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure() << result.Describe();
}

int RunProgram(const std::vector<std::string>& argv, std::string* output, const std::vector<std::string>* environment) {
  // Returns -1 here because RunProcess would throw on an empty list.
  if (argv.empty()) return -1;
  ProcessOptions options;
  options.errorsToOutput = true;
  if (environment) options.environment = *environment;
  const ProcessResult result = RunProcess(argv, options);
  // Appended, not assigned, so one string can gather several runs.
  if (output) *output += result.output;
  // Only an exit within the time limit gives a status; for example, a run killed by a signal has
  // no status and gives -1.
  return result.exitStatus && !result.timedOut ? *result.exitStatus : -1;
}

// ASSERT_TRUE returns only from OpenSsl, so the calling test keeps running after a failure.
void OpenSsl(const std::vector<std::string>& args) { ASSERT_TRUE(Succeeded(testcore::RunOpenSsl(args))); }

}  // namespace mdfe::testsupport
