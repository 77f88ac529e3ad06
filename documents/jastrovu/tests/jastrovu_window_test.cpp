// Jastrovu's real window, offscreen: the shared window suite.
#include "documents/jastrovu/tform1.h"

#include "editor/template/testsupport/program_window.h"

namespace mdfe::editor::jastrovu {
namespace {

using namespace editor::testsupport;

INSTANTIATE_TEST_SUITE_P(Jastrovu, ProgramWindowTest,
                         ::testing::Values(DescribeSingleDocumentProgram<TForm1>("jastrovu", "documents/jastrovu")),
                         CaseName);

}  // namespace
}  // namespace mdfe::editor::jastrovu
