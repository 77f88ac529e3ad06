// Quatremb's real window, offscreen: the shared window suite, and the name
// its save dialog proposes.
#include "messages/quatremb/tform1.h"

#include <memory>
#include <string>

#include "editor/template/testing/program_window.h"
#include "editor/template/testing/qt_dialog_answers.h"
#include "testsupport/peers.h"

namespace mdfe::editor::quatremb {
namespace {

using namespace editor::testing;

ProgramDescription QuatrembWindowProgram() {
  ProgramDescription p = DescribeSingleDocumentProgram<TForm1>("quatremb", "messages/quatremb");
  // The response its window opens.
  p.responses = {{mdfe::testsupport::SourceFolder() / "model/retConsMDFeNaoEnc_v300/tests/data/retConsMDFeNaoEnc.xml",
                  "abrir-retConsMDFeNaoEnc.txt"}};
  return p;
}

INSTANTIATE_TEST_SUITE_P(Quatremb, ProgramWindowTest, ::testing::Values(QuatrembWindowProgram()), CaseName);

class QuatrembWindow : public ProgramWindow {};

// The whole dated name; and the request page's "Limpar Campos" clears the response page too.
TEST_F(QuatrembWindow, SaveProposesItsNameAndClearEmptiesBothPages) {
  ShowWindow(std::make_unique<TForm1>());
  Press(1, "Button10");
  std::string proposed;
  AnswerFileDialog(qt::kSaveDialogName, home_ / "janela.xml", &proposed);
  Press(1, "Button11");
  EXPECT_EQ(proposed, "1412segunda-feira153045-ConsMDFeNaoEnc.xml");
  Press(1, "Button14");
  EXPECT_EQ(Cell("ValueListEditor1", 0), "0");
  EXPECT_EQ(Cell("ValueListEditor4", 0), "0");
}

}  // namespace
}  // namespace mdfe::editor::quatremb
