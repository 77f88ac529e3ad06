// Mubrecht's real window, offscreen: the shared window suite, and the name
// its save dialog proposes.
#include "messages/mubrecht/tform1.h"

#include <memory>
#include <string>

#include "editor/template/testing/program_window.h"
#include "editor/template/testing/qt_dialog_answers.h"
#include "testsupport/peers.h"

namespace mdfe::editor::mubrecht {
namespace {

using namespace editor::testing;

ProgramDescription MubrechtWindowProgram() {
  ProgramDescription p = DescribeSingleDocumentProgram<TForm1>("mubrecht", "messages/mubrecht");
  // The response its window opens.
  p.responses = {{mdfe::testsupport::SourceFolder() / "model/retConsSitMDFe_v300/tests/data/retConsSitMDFe.xml",
                  "abrir-retConsSitMDFe.txt"}};
  return p;
}

INSTANTIATE_TEST_SUITE_P(Mubrecht, ProgramWindowTest, ::testing::Values(MubrechtWindowProgram()), CaseName);

class MubrechtWindow : public ProgramWindow {};

// The whole dated name; and the request page's "Limpar Campos" clears the response page too.
TEST_F(MubrechtWindow, SaveProposesItsNameAndClearEmptiesBothPages) {
  ShowWindow(std::make_unique<TForm1>());
  Press(1, "Button10");
  std::string proposed;
  AnswerFileDialog(qt::kSaveDialogName, home_ / "janela.xml", &proposed);
  Press(1, "Button11");
  EXPECT_EQ(proposed, "1412segunda-feira153045-consSitMDFe.xml");
  Press(1, "Button14");
  EXPECT_EQ(Cell("ValueListEditor1", 0), "0");
  EXPECT_EQ(Cell("ValueListEditor2", 0), "0");
}

}  // namespace
}  // namespace mdfe::editor::mubrecht
