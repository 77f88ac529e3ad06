// Tolventa's real window, offscreen: the shared window suite.
#include "events/tolventa/tform1.h"

#include "editor/template/testsupport/program_window.h"

namespace mdfe::editor::tolventa {
namespace {

using namespace editor::testsupport;

INSTANTIATE_TEST_SUITE_P(Tolventa, ProgramWindowTest,
                         ::testing::Values(DescribeSingleDocumentProgram<TForm1>("tolventa", "events/tolventa")),
                         CaseName);

}  // namespace
}  // namespace mdfe::editor::tolventa
