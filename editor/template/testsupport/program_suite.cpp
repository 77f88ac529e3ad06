// The suite every program passes: what its window shows and what its actions
// write, against the program's reviewed tests/data/program.txt.
#include <gtest/gtest.h>

#include "editor/template/testsupport/golden_file.h"
#include "editor/template/testsupport/program_suites.h"
#include "editor/template/testsupport/program_text.h"

namespace mdfe::editor::testsupport {

TEST_P(ProgramTest, ShowsAndWritesWhatItsGoldenTextSays) {
  EXPECT_TRUE(MatchesGolden(ProgramText(GetParam()), GetParam().data / "program.txt", GetParam().name));
}

}  // namespace mdfe::editor::testsupport
