// Hirmsela's real window, offscreen: the shared window suites.
#include "events/hirmsela/tform1.h"

#include "editor/template/testsupport/program_window.h"

namespace mdfe::editor::hirmsela {
namespace {

using namespace editor::testsupport;

ProgramDescription HirmselaProgram() { return DescribeSingleDocumentProgram<TForm1>("hirmsela", "events/hirmsela"); }

INSTANTIATE_TEST_SUITE_P(Hirmsela, ProgramWindowTest, ::testing::Values(HirmselaProgram()), CaseName);
INSTANTIATE_TEST_SUITE_P(Hirmsela, WindowFitTest, ::testing::Values(HirmselaProgram()), CaseName);

}  // namespace
}  // namespace mdfe::editor::hirmsela
