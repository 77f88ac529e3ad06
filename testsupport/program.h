// Programs run without a shell: each argument reaches the program as it is.
#pragma once

#include <string>
#include <vector>

namespace mdfe::testsupport {

// Runs argv[0] (looked up in PATH) with standard input from /dev/null; the
// exit status, -1 when it could not start or did not end normally. Output is
// discarded unless `output` is given, which then receives standard output and
// standard error; `environment`, when given, is the program's whole environment.
int RunProgram(const std::vector<std::string>& argv, std::string* output = nullptr,
               const std::vector<std::string>* environment = nullptr);

// Runs openssl with these arguments; the current test fails when it does not exit 0.
void OpenSsl(const std::vector<std::string>& args);

}  // namespace mdfe::testsupport
