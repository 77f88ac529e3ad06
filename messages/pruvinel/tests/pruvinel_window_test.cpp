// Pruvinel's real window, offscreen: the shared window suites (the first opens a response on its response page).
#include "messages/pruvinel/tform1.h"


#include "editor/template/testsupport/program_window.h"
#include "testsupport/peers.h"

namespace mdfe::editor::pruvinel {
namespace {

using namespace editor::testsupport;

ProgramDescription PruvinelWindowProgram() {
  ProgramDescription p = DescribeSingleDocumentProgram<TForm1>("pruvinel", "messages/pruvinel");
  // The response its window opens.
  p.responses = {
      {mdfe::testsupport::SourceFolder() / "model/retConsStatServMDFe_v300/tests/data/retConsStatServMDFe.xml",
       "abrir-retConsStatServMDFe.txt"}};
  return p;
}

INSTANTIATE_TEST_SUITE_P(Pruvinel, ProgramWindowTest, ::testing::Values(PruvinelWindowProgram()), CaseName);
INSTANTIATE_TEST_SUITE_P(Pruvinel, WindowFitTest, ::testing::Values(PruvinelWindowProgram()), CaseName);

}  // namespace
}  // namespace mdfe::editor::pruvinel
