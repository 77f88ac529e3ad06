// Quatremb's real window, offscreen: the shared window suites (the first opens a response on its response page).
#include "messages/quatremb/tform1.h"


#include "editor/template/testsupport/program_window.h"
#include "testsupport/peers.h"

namespace mdfe::editor::quatremb {
namespace {

using namespace editor::testsupport;

ProgramDescription QuatrembWindowProgram() {
  ProgramDescription p = DescribeSingleDocumentProgram<TForm1>("quatremb", "messages/quatremb");
  // The response its window opens.
  p.responses = {{mdfe::testsupport::SourceFolder() / "model/retConsMDFeNaoEnc_v300/tests/data/retConsMDFeNaoEnc.xml",
                  "abrir-retConsMDFeNaoEnc.txt"}};
  return p;
}

INSTANTIATE_TEST_SUITE_P(Quatremb, ProgramWindowTest, ::testing::Values(QuatrembWindowProgram()), CaseName);
INSTANTIATE_TEST_SUITE_P(Quatremb, WindowFitTest, ::testing::Values(QuatrembWindowProgram()), CaseName);

}  // namespace
}  // namespace mdfe::editor::quatremb
