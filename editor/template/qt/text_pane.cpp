/*
 * Swaps between a full-text QPlainTextEdit and a LinesView over ShownLines in one stack. Each Show
 * call empties the form it hides before showing the other, so only the shown one holds text.
 */
#include "editor/template/qt/text_pane.h"

#include <utility>

namespace mdfe::editor::qt {

TextPane::TextPane(QWidget* parent, const char* name, const QFont& linesFont, const QColor& linesColour,
                   LinesView::Colouring colouring)
    : QStackedWidget(parent), large_(nullptr, linesFont, linesColour, std::move(colouring)) {
  full_.setObjectName(QString::fromLatin1(name));
  large_.setObjectName(QString::fromLatin1(name) + QStringLiteral("Linhas"));
  full_.setLineWrapMode(QPlainTextEdit::NoWrap);
  full_.setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
  addWidget(&full_);
  addWidget(&large_);
  setCurrentWidget(&full_);
}

void TextPane::ShowFull(const QString& text) {
  // The large view drops its lines before the full form takes the text.
  large_.Show(nullptr);
  full_.setPlainText(text);
  setCurrentWidget(&full_);
}

void TextPane::ShowLarge(std::shared_ptr<const ShownLines> lines) {
  full_.clear();
  large_.Show(std::move(lines));
  setCurrentWidget(&large_);
}

// Nothing to show is an empty full form, not an empty large view.
void TextPane::ShowNothing() { ShowFull(QString()); }

}  // namespace mdfe::editor::qt
