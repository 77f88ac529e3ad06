// Fenstrau's real window, offscreen: the shared window suite, and the name
// its save dialog proposes.
#include "messages/fenstrau/tform1.h"

#include <memory>
#include <string>

#include "editor/template/testing/program_window.h"
#include "editor/template/testing/qt_dialog_answers.h"

namespace mdfe::editor::fenstrau {
namespace {

using namespace editor::testing;

ProgramDescription FenstrauWindowProgram() {
  ProgramDescription p = DescribeSingleDocumentProgram<TForm1>("fenstrau", "messages/fenstrau");
  // The response its window opens: the reply file of the transmission library's receipt query.
  p.responses = {{p.data / "mdfeRetRecepcaoResult.xml", "abrir-retConsReciMDFe.txt"}};
  return p;
}

INSTANTIATE_TEST_SUITE_P(Fenstrau, ProgramWindowTest, ::testing::Values(FenstrauWindowProgram()), CaseName);

class FenstrauWindow : public ProgramWindow {};

// The whole dated name; and the request page's "Limpar Campos" clears the response page too.
TEST_F(FenstrauWindow, SaveProposesItsNameAndClearEmptiesBothPages) {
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
}  // namespace mdfe::editor::fenstrau
