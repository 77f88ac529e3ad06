/*
 * Helpers that drive a query program's offscreen window the way a user would. Cell reads a grid's
 * column 1 through its view's model, LastLogLine takes the log memo's final line, and Press
 * selects a tab before clicking a named button. ClickEveryButton runs New, Save, Clear, Open, Open
 * response and Clear response in that fixed order. Later steps rely on earlier ones: Open reads
 * the file Save wrote, and the clears reset what the opens loaded. Each file dialog is scripted
 * just before the press that raises it.
 */
#include "messages/query_testing/query_window.h"

#include <QAbstractItemModel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTableView>

#include "editor/template/qt/editor_window.h"
#include "editor/template/testing/qt_dialog_answers.h"

namespace mdfe::editor::query_testing {

QString QueryWindowTest::Cell(const char* grid, int row) const {
  QAbstractItemModel* model = Find<QTableView>(grid).model();
  // Only column 1 is read. A row past the model's end gives an invalid index, whose data converts
  // to an empty string.
  return model->index(row, 1).data().toString();
}

// QString::split keeps empty parts, so a log ending in a newline gives an empty last line:
// "a\nb\n" becomes ["a","b",""].
QString QueryWindowTest::LastLogLine() const { return Find<QPlainTextEdit>(kLogMemo).toPlainText().split('\n').back(); }

void QueryWindowTest::Press(int page, const char* button) {
  // The tab is switched first so the handler runs with that page current; the checks then see
  // which page the handler leaves.
  Find<QTabWidget>(qt::kPagesName).setCurrentIndex(page);
  Find<QPushButton>(button).click();
}

std::string QueryWindowTest::ClickEveryButton(std::unique_ptr<EditorForm> shown, const fs::path& response) {
  EditorForm& form = ShowWindow(std::move(shown));
  auto& pages = Find<QTabWidget>(qt::kPagesName);
  EXPECT_EQ(pages.currentIndex(), kRequestPage);
  const std::string requestGrid = GridsOfPage(form, kRequestPage).front();
  const std::string responseGrid = GridsOfPage(form, kResponsePage).front();
  // This is taken before "New" so that reopening the saved request can be compared with the
  // window's initial first cell.
  const QString firstDefault = Cell(requestGrid.c_str(), 0);

  Press(kRequestPage, kNewButton);
  EXPECT_EQ(LastLogLine().toStdString(), BuiltLine(form));

  const fs::path saved = home_.Path() / "janela.xml";
  std::string proposed;
  // The answer is queued before the press that raises the dialog. `proposed` receives the file
  // name the dialog offered, which is returned at the end.
  editor::testing::AnswerFileDialog(qt::kSaveDialogName, saved, &proposed);
  Press(kRequestPage, kSaveButton);
  EXPECT_TRUE(fs::exists(saved));
  EXPECT_TRUE(LastLogLine().endsWith("janela.xml) salvo com sucesso!")) << LastLogLine().toStdString();
  // Save, and both opens, leave tab 0 current; this is checked apart from kRequestPage.
  EXPECT_EQ(pages.currentIndex(), 0);
  EXPECT_EQ(Find<QPlainTextEdit>(kTextMemo).toPlainText().toStdString(), Bytes(saved));

  Press(kRequestPage, kClearButton);
  EXPECT_EQ(Cell(requestGrid.c_str(), 0), "0");
  EXPECT_EQ(Cell(responseGrid.c_str(), 0), "0");

  editor::testing::AnswerFileDialog(qt::kOpenDialogName, saved);
  Press(kRequestPage, kOpenButton);
  EXPECT_EQ(LastLogLine().toStdString(), LoadedLine(form));
  EXPECT_EQ(pages.currentIndex(), 0);
  EXPECT_EQ(Cell(requestGrid.c_str(), 0), firstDefault);

  // The response file comes from the caller rather than from an earlier step.
  editor::testing::AnswerFileDialog(qt::kOpenDialogName, response);
  Press(kResponsePage, kOpenResponseButton);
  EXPECT_EQ(LastLogLine().toStdString(), LoadedLine(form));
  EXPECT_EQ(pages.currentIndex(), 0);
  EXPECT_NE(Cell(responseGrid.c_str(), 0), "0");

  Press(kResponsePage, kClearResponseButton);
  // Clearing the response returns to the request page and resets both grids, not only the response
  // grid.
  EXPECT_EQ(pages.currentIndex(), kRequestPage);
  EXPECT_EQ(Cell(responseGrid.c_str(), 0), "0");
  EXPECT_EQ(Cell(requestGrid.c_str(), 0), "0");
  return proposed;
}

}  // namespace mdfe::editor::query_testing
