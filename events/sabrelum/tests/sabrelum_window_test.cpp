// Sabrelum's real window, offscreen: the shared window suite.
#include "events/sabrelum/tform1.h"

#include "editor/template/testsupport/program_window.h"

namespace mdfe::editor::sabrelum {
namespace {

using namespace editor::testsupport;

INSTANTIATE_TEST_SUITE_P(Sabrelum, ProgramWindowTest,
                         ::testing::Values(DescribeSingleDocumentProgram<TForm1>("sabrelum", "events/sabrelum")), CaseName);

}  // namespace
}  // namespace mdfe::editor::sabrelum
