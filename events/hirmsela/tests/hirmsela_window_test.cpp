// Hirmsela's real window, offscreen: the shared window suite.
#include "events/hirmsela/tform1.h"

#include "editor/template/testsupport/program_window.h"

namespace mdfe::editor::hirmsela {
namespace {

using namespace editor::testsupport;

INSTANTIATE_TEST_SUITE_P(Hirmsela, ProgramWindowTest,
                         ::testing::Values(DescribeSingleDocumentProgram<TForm1>("hirmsela", "events/hirmsela")), CaseName);

}  // namespace
}  // namespace mdfe::editor::hirmsela
