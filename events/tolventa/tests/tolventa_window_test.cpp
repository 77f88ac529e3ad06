// Tolventa's real window, offscreen: the shared window suites.
#include "events/tolventa/tform1.h"

#include "editor/template/testsupport/program_window.h"

namespace mdfe::editor::tolventa {
namespace {

using namespace editor::testsupport;

ProgramDescription TolventaProgram() { return DescribeSingleDocumentProgram<TForm1>("tolventa", "events/tolventa"); }

INSTANTIATE_TEST_SUITE_P(Tolventa, ProgramWindowTest, ::testing::Values(TolventaProgram()), CaseName);
INSTANTIATE_TEST_SUITE_P(Tolventa, WindowFitTest, ::testing::Values(TolventaProgram()), CaseName);

}  // namespace
}  // namespace mdfe::editor::tolventa
