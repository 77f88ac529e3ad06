// Dulmerak's real window, offscreen: the shared window suite.
#include "documents/dulmerak/tform1.h"

#include "editor/template/testsupport/program_window.h"

namespace mdfe::editor::dulmerak {
namespace {

using namespace editor::testsupport;

INSTANTIATE_TEST_SUITE_P(Dulmerak, ProgramWindowTest,
                         ::testing::Values(DescribeSingleDocumentProgram<TForm1>("dulmerak", "documents/dulmerak")),
                         CaseName);

}  // namespace
}  // namespace mdfe::editor::dulmerak
