// Bastiom's real window, offscreen: the shared window suite.
#include "documents/bastiom/tform1.h"

#include "editor/template/testsupport/program_window.h"

namespace mdfe::editor::bastiom {
namespace {

using namespace editor::testsupport;

INSTANTIATE_TEST_SUITE_P(Bastiom, ProgramWindowTest,
                         ::testing::Values(DescribeSingleDocumentProgram<TForm1>("bastiom", "documents/bastiom")),
                         CaseName);

}  // namespace
}  // namespace mdfe::editor::bastiom
