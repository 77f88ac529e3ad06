// Comparison with a reviewed golden file. A difference leaves the actual
// bytes beside the test program, as "actual-<program>-<file name>", for
// review (and to copy over the golden file once reviewed).
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

namespace mdfe::editor::testsupport {

::testing::AssertionResult MatchesGolden(const std::string& actual, const std::filesystem::path& golden,
                                         const std::string& program);

}  // namespace mdfe::editor::testsupport
