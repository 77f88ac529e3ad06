// Nelquorn's real window, offscreen: the shared window suite.
#include "documents/nelquorn/tform1.h"

#include "editor/template/testsupport/program_window.h"

namespace mdfe::editor::nelquorn {
namespace {

using namespace editor::testsupport;

INSTANTIATE_TEST_SUITE_P(Nelquorn, ProgramWindowTest,
                         ::testing::Values(DescribeSingleDocumentProgram<TForm1>("nelquorn", "documents/nelquorn")),
                         CaseName);

}  // namespace
}  // namespace mdfe::editor::nelquorn
