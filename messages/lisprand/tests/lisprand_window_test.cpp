// Lisprand's real window, offscreen: the shared window suites (the first opens a response on its response page).
#include "messages/lisprand/tform1.h"


#include "editor/template/testsupport/program_window.h"
#include "testsupport/peers.h"

namespace mdfe::editor::lisprand {
namespace {

using namespace editor::testsupport;

ProgramDescription LisprandWindowProgram() {
  ProgramDescription p = DescribeSingleDocumentProgram<TForm1>("lisprand", "messages/lisprand");
  // The response its window opens.
  p.responses = {{mdfe::testsupport::SourceFolder() / "model/retMDFeConsultaDFe_v300/tests/data/retMDFeConsultaDFe.xml",
                  "abrir-retMDFeConsultaDFe.txt"}};
  return p;
}

INSTANTIATE_TEST_SUITE_P(Lisprand, ProgramWindowTest, ::testing::Values(LisprandWindowProgram()), CaseName);
INSTANTIATE_TEST_SUITE_P(Lisprand, WindowFitTest, ::testing::Values(LisprandWindowProgram()), CaseName);

}  // namespace
}  // namespace mdfe::editor::lisprand
