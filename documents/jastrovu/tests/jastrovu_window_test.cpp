// Jastrovu's real window, offscreen: the shared window suites.
#include "documents/jastrovu/tform1.h"

#include "editor/template/testsupport/program_window.h"

namespace mdfe::editor::jastrovu {
namespace {

using namespace editor::testsupport;

// No routines, schema or expected cells here: the window suites take only the program's name and
// directory.
ProgramDescription JastrovuProgram() { return DescribeSingleDocumentProgram<TForm1>("jastrovu", "documents/jastrovu"); }

// Each suite runs once, on this single description.
INSTANTIATE_TEST_SUITE_P(Jastrovu, ProgramWindowTest, ::testing::Values(JastrovuProgram()), CaseName);
INSTANTIATE_TEST_SUITE_P(Jastrovu, WindowFitTest, ::testing::Values(JastrovuProgram()), CaseName);

}  // namespace
}  // namespace mdfe::editor::jastrovu
