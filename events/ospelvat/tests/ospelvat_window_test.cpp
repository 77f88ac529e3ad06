// Ospelvat's real window, offscreen: the shared window suite.
#include "events/ospelvat/tform1.h"

#include "editor/template/testsupport/program_window.h"

namespace mdfe::editor::ospelvat {
namespace {

using namespace editor::testsupport;

INSTANTIATE_TEST_SUITE_P(Ospelvat, ProgramWindowTest,
                         ::testing::Values(DescribeSingleDocumentProgram<TForm1>("ospelvat", "events/ospelvat")), CaseName);

}  // namespace
}  // namespace mdfe::editor::ospelvat
