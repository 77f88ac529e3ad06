// Gavolind's real window, offscreen: the shared window suites (the first on
// the request page), and the response page's "Abrir" and "Limpar Campos".
#include "events/gavolind/tform1.h"

#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabWidget>

#include "editor/template/testsupport/log_lines.h"
#include "editor/template/testsupport/program_window.h"
#include "editor/template/testsupport/qt_dialog_answers.h"

namespace mdfe::editor::gavolind {
namespace {

using namespace editor::testsupport;

ProgramDescription GavolindProgram() { return DescribeSingleDocumentProgram<TForm1>("gavolind", "events/gavolind"); }

INSTANTIATE_TEST_SUITE_P(Gavolind, ProgramWindowTest, ::testing::Values(GavolindProgram()), CaseName);
INSTANTIATE_TEST_SUITE_P(Gavolind, WindowFitTest, ::testing::Values(GavolindProgram()), CaseName);

class GavolindResponseWindowTest : public ProgramWindow {
protected:
  void SetUp() override { ShowWindow(std::make_unique<TForm1>()); }
};

TEST_F(GavolindResponseWindowTest, TheResponsePageOpensAResponseAndClears) {
  auto& pages = Find<QTabWidget>(qt::kPagesName);
  // Three tabs, with the response page at index 2.
  ASSERT_EQ(pages.count(), 3);
  pages.setCurrentIndex(2);
  // Both buttons are mapped into window coordinates, so comparing x checks that the open button
  // sits left of the clear button.
  EXPECT_LT(Find<QPushButton>("Button3").mapTo(window_.get(), QPoint(0, 0)).x(),
            Find<QPushButton>("Button4").mapTo(window_.get(), QPoint(0, 0)).x());
  // The answer is queued before the click, so the dialog that Button3 raises gets the registered
  // response.
  AnswerFileDialog(qt::kOpenDialogName, ProgramData("events/gavolind") / "retEventoMDFe-registrado.xml");
  Find<QPushButton>("Button3").click();
  EXPECT_EQ(LastLogLine().toStdString(), LinesOf("Evento MDFe").loaded);
  EXPECT_EQ(CurrentPage(), 0);
  EXPECT_EQ(ShownCell("ValueListEditor4", 0), "3.00");
  // ValueListEditor5 starts at Id in row 0, so CStat is row 4 and XMotivo row 5.
  EXPECT_EQ(ShownCell("ValueListEditor5", 4), "135");
  EXPECT_EQ(ShownCell("ValueListEditor5", 5), QString::fromUtf8("Evento registrado e vinculado à MDF-e"));

  // Press(2, ...) presses Button4 on page 2; afterwards the response cells and the request cells
  // both read "0".
  Press(2, "Button4");
  EXPECT_EQ(CurrentPage(), 1);  // the template's clear shows the request page
  EXPECT_EQ(ShownCell("ValueListEditor5", 4), "0");
  EXPECT_EQ(ShownCell("ValueListEditor2", 0), "0");
}

}  // namespace
}  // namespace mdfe::editor::gavolind
