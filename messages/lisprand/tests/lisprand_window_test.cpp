// Lisprand's real window, offscreen: the shared window suite, and the name
// its save dialog proposes.
#include "messages/lisprand/tform1.h"

#include <memory>
#include <string>

#include "editor/template/testing/program_window.h"
#include "editor/template/testing/qt_dialog_answers.h"
#include "testsupport/peers.h"

namespace mdfe::editor::lisprand {
namespace {

using namespace editor::testing;

ProgramDescription LisprandWindowProgram() {
  ProgramDescription p = DescribeSingleDocumentProgram<TForm1>("lisprand", "messages/lisprand");
  // The response its window opens.
  p.responses = {{mdfe::testsupport::SourceFolder() / "model/retMDFeConsultaDFe_v300/tests/data/retMDFeConsultaDFe.xml",
                  "abrir-retMDFeConsultaDFe.txt"}};
  return p;
}

INSTANTIATE_TEST_SUITE_P(Lisprand, ProgramWindowTest, ::testing::Values(LisprandWindowProgram()), CaseName);

class LisprandWindow : public ProgramWindow {};

// The whole dated name (the one it has always proposed); and the request
// page's "Limpar Campos" clears the response page too.
TEST_F(LisprandWindow, SaveProposesItsNameAndClearEmptiesBothPages) {
  ShowWindow(std::make_unique<TForm1>());
  Press(1, "Button10");
  std::string proposed;
  AnswerFileDialog(qt::kSaveDialogName, home_ / "janela.xml", &proposed);
  Press(1, "Button11");
  EXPECT_EQ(proposed, "1412segunda-feira153045-consReciMdfe.xml");
  Press(1, "Button14");
  EXPECT_EQ(Cell("ValueListEditor77", 0), "0");
  EXPECT_EQ(Cell("ValueListEditor1", 0), "0");
}

}  // namespace
}  // namespace mdfe::editor::lisprand
