// Dulmerak's real window, offscreen: the shared window suite.
#include "documents/dulmerak/tform1.h"

#include "editor/template/testing/program_window.h"

namespace mdfe::editor::dulmerak {
namespace {

using namespace editor::testing;

INSTANTIATE_TEST_SUITE_P(Dulmerak, ProgramWindowTest,
                         ::testing::Values(DescribeSingleDocumentProgram<TForm1>("dulmerak", "documents/dulmerak")),
                         CaseName);

}  // namespace
}  // namespace mdfe::editor::dulmerak
