// Pruvinel's real window, offscreen: the shared window suite, and the name
// its save dialog proposes.
#include "messages/pruvinel/tform1.h"

#include <memory>
#include <string>

#include "editor/template/testing/program_window.h"
#include "editor/template/testing/qt_dialog_answers.h"
#include "testsupport/peers.h"

namespace mdfe::editor::pruvinel {
namespace {

using namespace editor::testing;

ProgramDescription PruvinelWindowProgram() {
  ProgramDescription p = DescribeSingleDocumentProgram<TForm1>("pruvinel", "messages/pruvinel");
  // The response its window opens.
  p.responses = {
      {mdfe::testsupport::SourceFolder() / "model/retConsStatServMDFe_v300/tests/data/retConsStatServMDFe.xml",
       "abrir-retConsStatServMDFe.txt"}};
  return p;
}

INSTANTIATE_TEST_SUITE_P(Pruvinel, ProgramWindowTest, ::testing::Values(PruvinelWindowProgram()), CaseName);

class PruvinelWindow : public ProgramWindow {};

// The whole dated name; and the request page's "Limpar Campos" clears the response page too.
TEST_F(PruvinelWindow, SaveProposesItsNameAndClearEmptiesBothPages) {
  ShowWindow(std::make_unique<TForm1>());
  Press(1, "Button10");
  std::string proposed;
  AnswerFileDialog(qt::kSaveDialogName, home_ / "janela.xml", &proposed);
  Press(1, "Button11");
  EXPECT_EQ(proposed, "1412segunda-feira153045-consStatServMDFe.xml");
  Press(1, "Button14");
  EXPECT_EQ(Cell("ValueListEditor77", 0), "0");
  EXPECT_EQ(Cell("ValueListEditor1", 0), "0");
}

}  // namespace
}  // namespace mdfe::editor::pruvinel
