// Bastiom's real window, offscreen: the shared window suites.
#include "documents/bastiom/tform1.h"

#include "editor/template/testsupport/program_window.h"

namespace mdfe::editor::bastiom {
namespace {

using namespace editor::testsupport;

ProgramDescription BastiomProgram() { return DescribeSingleDocumentProgram<TForm1>("bastiom", "documents/bastiom"); }

INSTANTIATE_TEST_SUITE_P(Bastiom, ProgramWindowTest, ::testing::Values(BastiomProgram()), CaseName);
INSTANTIATE_TEST_SUITE_P(Bastiom, WindowFitTest, ::testing::Values(BastiomProgram()), CaseName);

}  // namespace
}  // namespace mdfe::editor::bastiom
