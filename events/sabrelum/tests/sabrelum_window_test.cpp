// Sabrelum's real window, offscreen: the shared window suite.
#include "events/sabrelum/tform1.h"

#include "editor/template/testing/program_window.h"

namespace mdfe::editor::sabrelum {
namespace {

using namespace editor::testing;

INSTANTIATE_TEST_SUITE_P(Sabrelum, ProgramWindowTest,
                         ::testing::Values(DescribeSingleDocumentProgram<TForm1>("sabrelum", "events/sabrelum")), CaseName);

}  // namespace
}  // namespace mdfe::editor::sabrelum
