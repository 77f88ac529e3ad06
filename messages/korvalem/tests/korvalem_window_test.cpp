// Korvalem's real window, offscreen: the shared window suite, the name its
// save dialog proposes and the nested grid of the response page.
#include "messages/korvalem/tform1.h"

#include <filesystem>
#include <memory>
#include <string>

#include "editor/template/testing/program_window.h"
#include "editor/template/testing/qt_dialog_answers.h"
#include "testsupport/peers.h"

namespace mdfe::editor::korvalem {
namespace {

using namespace editor::testing;

const std::filesystem::path kResponse =
    mdfe::testsupport::SourceFolder() / "model/retDistMDFe_v300/tests/data/retDistMDFe.xml";

ProgramDescription KorvalemWindowProgram() {
  ProgramDescription p = DescribeSingleDocumentProgram<TForm1>("korvalem", "messages/korvalem");
  p.responses = {{kResponse, "abrir-retDistMDFe.txt"}};  // the response its window opens
  return p;
}

INSTANTIATE_TEST_SUITE_P(Korvalem, ProgramWindowTest, ::testing::Values(KorvalemWindowProgram()), CaseName);

class KorvalemWindow : public ProgramWindow {};

// The whole dated name (the one it has always proposed); the request page's
// "Limpar Campos" clears the response page too, and the response page's
// clears its nested grid.
TEST_F(KorvalemWindow, SaveProposesItsNameAndClearEmptiesBothPages) {
  ShowWindow(std::make_unique<TForm1>());
  Press(1, "Button10");
  std::string proposed;
  AnswerFileDialog(qt::kSaveDialogName, home_ / "janela.xml", &proposed);
  Press(1, "Button11");
  EXPECT_EQ(proposed, "1412segunda-feira153045-consSitMDFe.xml");
  Press(1, "Button14");
  EXPECT_EQ(Cell("ValueListEditor1", 0), "0");
  EXPECT_EQ(Cell("ValueListEditor2", 0), "0");

  AnswerFileDialog(qt::kOpenDialogName, kResponse);
  Press(2, "Button3");
  EXPECT_NE(Cell("ValueListEditor4", 1), "0");
  Press(2, "Button5");
  EXPECT_EQ(Cell("ValueListEditor4", 1), "0");
}

}  // namespace
}  // namespace mdfe::editor::korvalem
