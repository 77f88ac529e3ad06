// Programs run without a shell, each argument reaching the program as it is
// (testsupport/core/process.h), and what GoogleTest makes of their results.
#pragma once

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "testsupport/core/process.h"

namespace mdfe::testcore {

// A result as a test failure shows it: the command, its ending, what it said.
void PrintTo(const ProcessResult& result, std::ostream* os);

}  // namespace mdfe::testcore

namespace mdfe::testsupport {

using testcore::ProcessOptions;
using testcore::ProcessResult;
using testcore::RunProcess;

// Passes when the program exited with status 0; otherwise the failure says
// how it ended and what it wrote: EXPECT_TRUE(Succeeded(RunProcess(...))).
::testing::AssertionResult Succeeded(const ProcessResult& result);

// Runs argv[0] (looked up in PATH) with standard input from /dev/null; the
// exit status, -1 when it could not start or did not end normally. Output is
// discarded unless `output` is given, which then receives standard output and
// standard error; `environment`, when given, is the program's whole environment.
int RunProgram(const std::vector<std::string>& argv, std::string* output = nullptr,
               const std::vector<std::string>* environment = nullptr);

// Runs openssl with these arguments; the current test fails when it does not exit 0.
void OpenSsl(const std::vector<std::string>& args);

}  // namespace mdfe::testsupport
