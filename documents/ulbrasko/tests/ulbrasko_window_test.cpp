// Ulbrasko's real window, offscreen: the shared window suites.
#include "documents/ulbrasko/tform1.h"

#include "editor/template/testsupport/program_window.h"

namespace mdfe::editor::ulbrasko {
namespace {

using namespace editor::testsupport;

// The program is described as one single-document editor rooted at documents/ulbrasko, and that
// one description feeds both the shared window suite and the window-fit suite.
ProgramDescription UlbraskoProgram() { return DescribeSingleDocumentProgram<TForm1>("ulbrasko", "documents/ulbrasko"); }

INSTANTIATE_TEST_SUITE_P(Ulbrasko, ProgramWindowTest, ::testing::Values(UlbraskoProgram()), CaseName);
INSTANTIATE_TEST_SUITE_P(Ulbrasko, WindowFitTest, ::testing::Values(UlbraskoProgram()), CaseName);

}  // namespace
}  // namespace mdfe::editor::ulbrasko
