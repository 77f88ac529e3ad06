// A program's real window, offscreen, as the shared window suite and a
// program's own window tests drive it: the window of the described
// program's form in a temporary home at TestNow(), its widgets found by
// object name, its buttons clicked, its dialogs answered.
//
//   INSTANTIATE_TEST_SUITE_P(Tolventa, ProgramWindowTest, ::testing::Values(TolventaProgram()), CaseName);
#pragma once

#include <gtest/gtest.h>

#include <QString>

class QTableView;
class QWidget;

#include <string>

#include "editor/template/testsupport/offscreen_window_test.h"
#include "editor/template/testsupport/program_description.h"
#include "editor/template/testsupport/temporary_home.h"
#include "editor/template/testsupport/test_time.h"

namespace mdfe::editor::testsupport {

class ProgramWindow : public OffscreenWindowTest {
protected:
  // The last line of the log memo, and how many it holds.
  QString LastLogLine() const;
  int LogLineCount() const;
  // The value column of a grid's row as its widget shows it.
  QString ShownCell(const char* grid, int row) const;
  // Every grid as its widget shows it, in GridsText's form (grids_text.h).
  std::string ShownGridsText() const;
  // Shows the top-level page and clicks the button on it.
  void Press(int page, const char* button);
  int CurrentPage() const;
  // Shows every page, nested ones included, that `widget` lies on, and lets
  // the layouts that changed lay out.
  static void BringToFront(QWidget& widget);
  // The rows of a grid fully in sight.
  static int RowsInSight(const QTableView& grid);

  TemporaryHome home_;
  TestClock clock_;
};

// The shared suite (mdfe_program_window_suite): every button of the
// window shows its caption, in its order, and "1. Novo", "2. Salvar",
// "Limpar Campos" and "Abrir" work through the buttons and the dialogs; for
// a query program, the response page's "Abrir" and "Limpar Campos" too.
class ProgramWindowTest : public ProgramWindow, public ::testing::WithParamInterface<ProgramDescription> {
protected:
  void SetUp() override { ShowWindow(GetParam().make()); }
};

// The window on the screens clerks have (testcore::ClerksScreens: 1024x768
// and 1366x768, the offscreen platform told so), in the suite
// mdfe_window_fit_suite, which every program's window test instantiates:
// its least size and a title bar fit each screen less a panel; there, and
// maximized, every button lies on the screen and in sight (one in a
// scrolled part once scrolled to); every grid shows its rows up to
// qt::kGridRowsInSight, and up to qt::kGridRowsWithRoom where its page has
// room; the wheel scrolls a grid with rows out of sight,
// and the page elsewhere.
//
//   INSTANTIATE_TEST_SUITE_P(Tolventa, WindowFitTest, ::testing::Values(TolventaProgram()), CaseName);
class WindowFitTest : public ProgramWindow, public ::testing::WithParamInterface<ProgramDescription> {
protected:
  static void SetUpTestSuite();
  void SetUp() override { ShowWindow(GetParam().make()); }
};

}  // namespace mdfe::editor::testsupport
