// Rivostag's real window, offscreen: the shared window suites.
#include "events/rivostag/tform1.h"

#include "editor/template/testsupport/program_window.h"

namespace mdfe::editor::rivostag {
namespace {

using namespace editor::testsupport;

ProgramDescription RivostagProgram() { return DescribeSingleDocumentProgram<TForm1>("rivostag", "events/rivostag"); }

INSTANTIATE_TEST_SUITE_P(Rivostag, ProgramWindowTest, ::testing::Values(RivostagProgram()), CaseName);
INSTANTIATE_TEST_SUITE_P(Rivostag, WindowFitTest, ::testing::Values(RivostagProgram()), CaseName);

}  // namespace
}  // namespace mdfe::editor::rivostag
