// Fenstrau's real window, offscreen: the shared window suites (the first opens a response on its response page).
#include "messages/fenstrau/tform1.h"


#include "editor/template/testsupport/program_window.h"

namespace mdfe::editor::fenstrau {
namespace {

using namespace editor::testsupport;

ProgramDescription FenstrauWindowProgram() {
  ProgramDescription p = DescribeSingleDocumentProgram<TForm1>("fenstrau", "messages/fenstrau");
  // The response its window opens: the reply file of the transmission library's receipt query.
  p.responses = {{p.data / "mdfeRetRecepcaoResult.xml", "abrir-retConsReciMDFe.txt"}};
  return p;
}

INSTANTIATE_TEST_SUITE_P(Fenstrau, ProgramWindowTest, ::testing::Values(FenstrauWindowProgram()), CaseName);
INSTANTIATE_TEST_SUITE_P(Fenstrau, WindowFitTest, ::testing::Values(FenstrauWindowProgram()), CaseName);

}  // namespace
}  // namespace mdfe::editor::fenstrau
