// A text area of the "Informações" page, in two forms: a QPlainTextEdit for
// a text shown in full, and a LinesView for a text past kShownInFullUpTo,
// which lays out only the lines in sight. One of them is shown at a time;
// the other holds nothing.
#pragma once

#include <QPlainTextEdit>
#include <QStackedWidget>

#include <memory>

#include "editor/template/qt/lines_view.h"

namespace mdfe::editor::qt {

class TextPane : public QStackedWidget {
public:
  // `name` goes to the full form, `name` + "Linhas" to the large one.
  TextPane(QWidget* parent, const char* name, const QFont& linesFont, const QColor& linesColour,
           LinesView::Colouring colouring = {});

  QPlainTextEdit& Full() { return full_; }
  LinesView& Large() { return large_; }

  void ShowFull(const QString& text);
  void ShowLarge(std::shared_ptr<const ShownLines> lines);
  void ShowNothing();

private:
  // Members, so each leaves the stack before the stack goes.
  QPlainTextEdit full_;
  LinesView large_;
};

}  // namespace mdfe::editor::qt
