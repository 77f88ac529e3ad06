// Ulbrasko's real window, offscreen: the shared window suite.
#include "documents/ulbrasko/tform1.h"

#include "editor/template/testsupport/program_window.h"

namespace mdfe::editor::ulbrasko {
namespace {

using namespace editor::testsupport;

INSTANTIATE_TEST_SUITE_P(Ulbrasko, ProgramWindowTest,
                         ::testing::Values(DescribeSingleDocumentProgram<TForm1>("ulbrasko", "documents/ulbrasko")),
                         CaseName);

}  // namespace
}  // namespace mdfe::editor::ulbrasko
