// Sabrelum's real window, offscreen: the shared window suites.
#include "events/sabrelum/tform1.h"

#include "editor/template/testsupport/program_window.h"

namespace mdfe::editor::sabrelum {
namespace {

using namespace editor::testsupport;

ProgramDescription SabrelumProgram() { return DescribeSingleDocumentProgram<TForm1>("sabrelum", "events/sabrelum"); }

INSTANTIATE_TEST_SUITE_P(Sabrelum, ProgramWindowTest, ::testing::Values(SabrelumProgram()), CaseName);
INSTANTIATE_TEST_SUITE_P(Sabrelum, WindowFitTest, ::testing::Values(SabrelumProgram()), CaseName);

}  // namespace
}  // namespace mdfe::editor::sabrelum
