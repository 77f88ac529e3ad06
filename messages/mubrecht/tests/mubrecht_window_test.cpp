// Mubrecht's real window, offscreen: the shared window suites (the first opens a response on its response page).
#include "messages/mubrecht/tform1.h"


#include "editor/template/testsupport/program_window.h"
#include "testsupport/peers.h"

namespace mdfe::editor::mubrecht {
namespace {

using namespace editor::testsupport;

ProgramDescription MubrechtWindowProgram() {
  ProgramDescription p = DescribeSingleDocumentProgram<TForm1>("mubrecht", "messages/mubrecht");
  // The response its window opens.
  p.responses = {{mdfe::testsupport::SourceFolder() / "model/retConsSitMDFe_v300/tests/data/retConsSitMDFe.xml",
                  "abrir-retConsSitMDFe.txt"}};
  return p;
}

INSTANTIATE_TEST_SUITE_P(Mubrecht, ProgramWindowTest, ::testing::Values(MubrechtWindowProgram()), CaseName);
INSTANTIATE_TEST_SUITE_P(Mubrecht, WindowFitTest, ::testing::Values(MubrechtWindowProgram()), CaseName);

}  // namespace
}  // namespace mdfe::editor::mubrecht
