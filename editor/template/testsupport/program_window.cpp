/*
 * Test helpers that read and drive a program's offscreen window through widgets found by object
 * name. They read the log memo's lines and the grid cells through each QTableView's model, and
 * they select the top-level tab widget's page before a button is clicked. BringToFront and
 * RowsInSight are static and work on any widget or grid they are given.
 */
#include "editor/template/testsupport/program_window.h"

#include <QAbstractItemModel>
#include <QCoreApplication>
#include <QHeaderView>
#include <QStackedWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTableView>

namespace mdfe::editor::testsupport {

QString ProgramWindow::LastLogLine() const {
  // Splitting an empty memo gives one empty string, so an empty log returns "".
  return Find<QPlainTextEdit>(kLogMemo).toPlainText().split('\n').back();
}

int ProgramWindow::LogLineCount() const {
  const QString text = Find<QPlainTextEdit>(kLogMemo).toPlainText();
  // An empty text counts as zero lines, because split would still return one element. A text such
  // as "a\nb" counts as 2.
  return text.isEmpty() ? 0 : static_cast<int>(text.split('\n').size());
}

QString ProgramWindow::ShownCell(const char* grid, int row) const {
  // Column 1 holds the value and column 0 the name, as ShownGridsText reads them.
  return Find<QTableView>(grid).model()->index(row, 1).data().toString();
}

std::string ProgramWindow::ShownGridsText() const {
  std::string text;
  for (const ValueListGrid& grid : window_->Form().Grids()) {
    // Writes one line per row, such as "G name=value", grid by grid in the form's order.
    const QAbstractItemModel& model = *Find<QTableView>(grid.Name().c_str()).model();
    for (int row = 0; row < model.rowCount(); ++row)
      text += grid.Name() + " " + model.index(row, 0).data().toString().toStdString() + "=" +
              model.index(row, 1).data().toString().toStdString() + "\n";
  }
  return text;
}

void ProgramWindow::Press(int page, const char* button) {
  // The page is selected before the click, so the button is on the shown page when it is clicked.
  Find<QTabWidget>(qt::kPagesName).setCurrentIndex(page);
  Find<QPushButton>(button).click();
}

int ProgramWindow::CurrentPage() const { return Find<QTabWidget>(qt::kPagesName).currentIndex(); }

void ProgramWindow::BringToFront(QWidget& widget) {
  // A tab page is a child of a QStackedWidget that sits inside a QTabWidget. Walking up to the top
  // selects the page at every nesting level.
  for (QWidget* w = &widget; w->parentWidget() != nullptr; w = w->parentWidget()) {
    auto* stack = qobject_cast<QStackedWidget*>(w->parentWidget());
    auto* tabs = stack != nullptr ? qobject_cast<QTabWidget*>(stack->parentWidget()) : nullptr;
    if (tabs != nullptr) tabs->setCurrentWidget(w);
  }
  // Delivers the posted layout requests and handles them, so that the geometry is current when
  // this returns.
  QCoreApplication::sendPostedEvents();
  QCoreApplication::processEvents();
}

int ProgramWindow::RowsInSight(const QTableView& grid) {
  // Integer division counts only whole rows: a 100 px viewport with 30 px rows gives 3.
  return grid.viewport()->height() / grid.verticalHeader()->defaultSectionSize();
}

}  // namespace mdfe::editor::testsupport
