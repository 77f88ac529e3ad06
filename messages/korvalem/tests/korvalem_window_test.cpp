// Korvalem's real window, offscreen: the shared window suites (the first opens a response on its response page).
#include "messages/korvalem/tform1.h"

#include <filesystem>

#include "editor/template/testsupport/program_window.h"
#include "testsupport/peers.h"

namespace mdfe::editor::korvalem {
namespace {

using namespace editor::testsupport;

const std::filesystem::path kResponse =
    mdfe::testsupport::SourceFolder() / "model/retDistMDFe_v300/tests/data/retDistMDFe.xml";

ProgramDescription KorvalemWindowProgram() {
  ProgramDescription p = DescribeSingleDocumentProgram<TForm1>("korvalem", "messages/korvalem");
  p.responses = {{kResponse, "abrir-retDistMDFe.txt"}};  // the response its window opens
  return p;
}

INSTANTIATE_TEST_SUITE_P(Korvalem, ProgramWindowTest, ::testing::Values(KorvalemWindowProgram()), CaseName);
INSTANTIATE_TEST_SUITE_P(Korvalem, WindowFitTest, ::testing::Values(KorvalemWindowProgram()), CaseName);

}  // namespace
}  // namespace mdfe::editor::korvalem
