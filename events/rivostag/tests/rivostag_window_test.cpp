// Rivostag's real window, offscreen: the shared window suite.
#include "events/rivostag/tform1.h"

#include "editor/template/testsupport/program_window.h"

namespace mdfe::editor::rivostag {
namespace {

using namespace editor::testsupport;

INSTANTIATE_TEST_SUITE_P(Rivostag, ProgramWindowTest,
                         ::testing::Values(DescribeSingleDocumentProgram<TForm1>("rivostag", "events/rivostag")), CaseName);

}  // namespace
}  // namespace mdfe::editor::rivostag
