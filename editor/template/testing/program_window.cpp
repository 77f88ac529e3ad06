/*
 * Test helpers that read a shown window through its named widgets: the log memo's entries, a
 * grid's value column and the current tab. Press selects a page and then clicks a button on it.
 */
#include "editor/template/testing/program_window.h"

#include <QAbstractItemModel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTableView>

namespace mdfe::editor::testing {

QString ProgramWindow::LastLogLine() const {
  // An empty memo splits into one empty string, so this returns "" rather than failing.
  return Find<QPlainTextEdit>(kLogMemo).toPlainText().split('\n').back();
}

int ProgramWindow::LogLineCount() const {
  const QString text = Find<QPlainTextEdit>(kLogMemo).toPlainText();
  // The empty case is counted as 0 because splitting "" would give 1.
  return text.isEmpty() ? 0 : static_cast<int>(text.split('\n').size());
}

QString ProgramWindow::Cell(const char* grid, int row) const {
  // Column 1 holds the value that the test compares.
  return Find<QTableView>(grid).model()->index(row, 1).data().toString();
}

void ProgramWindow::Press(int page, const char* button) {
  // The page is selected first, so the button is on the visible page when it is clicked.
  Find<QTabWidget>(qt::kPagesName).setCurrentIndex(page);
  Find<QPushButton>(button).click();
}

int ProgramWindow::CurrentPage() const { return Find<QTabWidget>(qt::kPagesName).currentIndex(); }

}  // namespace mdfe::editor::testing
