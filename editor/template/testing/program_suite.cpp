// The suite every program passes: what its window shows and what its actions
// write, against the program's reviewed tests/data/program.txt.
#include <gtest/gtest.h>

#include "editor/template/testing/golden_file.h"
#include "editor/template/testing/program_suites.h"
#include "editor/template/testing/program_text.h"

namespace mdfe::editor::testing {

TEST_P(ProgramTest, ShowsAndWritesWhatItsGoldenTextSays) {
  EXPECT_TRUE(MatchesGolden(ProgramText(GetParam()), GetParam().data / "program.txt", GetParam().name));
}

}  // namespace mdfe::editor::testing
