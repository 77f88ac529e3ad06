// Ospelvat's real window, offscreen: the shared window suites.
#include "events/ospelvat/tform1.h"

#include "editor/template/testsupport/program_window.h"

namespace mdfe::editor::ospelvat {
namespace {

using namespace editor::testsupport;

ProgramDescription OspelvatProgram() { return DescribeSingleDocumentProgram<TForm1>("ospelvat", "events/ospelvat"); }

INSTANTIATE_TEST_SUITE_P(Ospelvat, ProgramWindowTest, ::testing::Values(OspelvatProgram()), CaseName);
INSTANTIATE_TEST_SUITE_P(Ospelvat, WindowFitTest, ::testing::Values(OspelvatProgram()), CaseName);

}  // namespace
}  // namespace mdfe::editor::ospelvat
