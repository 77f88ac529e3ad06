/*
 * Paints a shared ShownLines list one line per row, indented by depth, drawing only the rows in
 * sight on each paint. The vertical bar counts lines and the horizontal bar pixels;
 * UpdateScrollBars sets both ranges from the line count, the longest line and the viewport, and
 * runs on construction, on Show and on every resize. Keys move the bars instead of a cursor.
 */
#include "editor/template/qt/lines_view.h"

#include <QKeyEvent>
#include <QKeySequence>
#include <QPaintEvent>
#include <QPainter>
#include <QScrollBar>

#include <algorithm>
#include <utility>

namespace mdfe::editor::qt {

LinesView::LinesView(QWidget* parent, const QFont& font, const QColor& colour, Colouring colouring)
    : QAbstractScrollArea(parent), colour_(colour), colouring_(std::move(colouring)) {
  setFont(font);
  viewport()->setFont(font);
  setFocusPolicy(Qt::StrongFocus);
  setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
  // With no lines yet both ranges come out as zero.
  UpdateScrollBars();
}

void LinesView::Show(std::shared_ptr<const ShownLines> lines) {
  lines_ = std::move(lines);
  // Each new list starts at its first line and column.
  verticalScrollBar()->setValue(0);
  horizontalScrollBar()->setValue(0);
  UpdateScrollBars();
  viewport()->update();
}

int LinesView::FirstShownLine() const { return verticalScrollBar()->value(); }

// Never below one pixel, since UpdateScrollBars and paintEvent divide by it.
int LinesView::LineHeight() const { return std::max(1, fontMetrics().lineSpacing()); }

int LinesView::ColumnWidth() const { return std::max(1, fontMetrics().horizontalAdvance(QLatin1Char('0'))); }

void LinesView::UpdateScrollBars() {
  // A 300-pixel viewport with 15-pixel lines gives 20 rows; 100 lines then give a range of 0 to
  // 80, so the last line sits at the bottom.
  const int rows = std::max(1, viewport()->height() / LineHeight());
  // The count is capped at INT_MAX so the cast to int cannot wrap.
  const int count = lines_ ? static_cast<int>(std::min<std::size_t>(lines_->Count(), INT_MAX)) : 0;
  verticalScrollBar()->setRange(0, std::max(0, count - rows));
  verticalScrollBar()->setPageStep(rows);
  verticalScrollBar()->setSingleStep(1);
  // One spare column beyond the longest line: 79 columns of 8 pixels give 640 pixels, and in a
  // 500-pixel viewport a range of 0 to 140.
  const qint64 width = lines_ ? static_cast<qint64>(lines_->Longest() + 1) * ColumnWidth() : 0;
  horizontalScrollBar()->setRange(0, static_cast<int>(std::clamp<qint64>(width - viewport()->width(), 0, INT_MAX)));
  horizontalScrollBar()->setPageStep(viewport()->width());
  horizontalScrollBar()->setSingleStep(ColumnWidth());
}

void LinesView::resizeEvent(QResizeEvent* event) {
  QAbstractScrollArea::resizeEvent(event);
  UpdateScrollBars();
}

void LinesView::keyPressEvent(QKeyEvent* event) {
  struct Move {
    QKeySequence::StandardKey key;
    bool vertical;
    QAbstractSlider::SliderAction action;
  };
  static constexpr Move kMoves[] = {
      {QKeySequence::MoveToPreviousLine, true, QAbstractSlider::SliderSingleStepSub},
      {QKeySequence::MoveToNextLine, true, QAbstractSlider::SliderSingleStepAdd},
      {QKeySequence::MoveToPreviousPage, true, QAbstractSlider::SliderPageStepSub},
      {QKeySequence::MoveToNextPage, true, QAbstractSlider::SliderPageStepAdd},
      {QKeySequence::MoveToStartOfDocument, true, QAbstractSlider::SliderToMinimum},
      {QKeySequence::MoveToEndOfDocument, true, QAbstractSlider::SliderToMaximum},
      {QKeySequence::MoveToPreviousChar, false, QAbstractSlider::SliderSingleStepSub},
      {QKeySequence::MoveToNextChar, false, QAbstractSlider::SliderSingleStepAdd},
      {QKeySequence::MoveToStartOfLine, false, QAbstractSlider::SliderToMinimum},
      {QKeySequence::MoveToEndOfLine, false, QAbstractSlider::SliderToMaximum},
  };
  for (const Move& move : kMoves) {
    // The first entry whose standard key matches wins; each entry scrolls one bar.
    if (!event->matches(move.key)) continue;
    (move.vertical ? verticalScrollBar() : horizontalScrollBar())->triggerAction(move.action);
    event->accept();
    return;
  }
  // Keys no entry matches go to the base class.
  QAbstractScrollArea::keyPressEvent(event);
}

void LinesView::paintEvent(QPaintEvent* event) {
  QPainter painter(viewport());
  painter.fillRect(event->rect(), palette().base());
  if (!lines_) return;
  painter.setPen(colour_);
  const int height = LineHeight();
  const int ascent = fontMetrics().ascent();
  const int column = ColumnWidth();
  const int left = -horizontalScrollBar()->value();
  const std::size_t first = static_cast<std::size_t>(verticalScrollBar()->value());
  // Two extra rows cover a partly shown row at the foot: 300 / 15 gives 20, so 22 rows are tried,
  // and the count stops it at the list's end.
  const std::size_t rows = static_cast<std::size_t>(viewport()->height() / height + 2);
  for (std::size_t row = 0; row < rows && first + row < lines_->Count(); ++row) {
    const std::size_t i = first + row;
    const std::string_view utf8 = lines_->Text(i);
    const QString line = QString::fromUtf8(utf8.data(), static_cast<qsizetype>(utf8.size()));
    // Each depth level indents two columns: depth 3 with 8-pixel columns starts 48 pixels in, less
    // the horizontal scroll.
    const int x = left + static_cast<int>(lines_->At(i).depth) * 2 * column;
    const int y = static_cast<int>(row) * height;
    if (!colouring_) {
      // drawText places the baseline, hence the ascent; layout.draw below takes the line's top
      // instead.
      painter.drawText(x, y + ascent, line);
      continue;
    }
    // With colouring, each line in sight is laid out afresh on every paint with the formats it
    // returns for that line.
    QTextLayout layout(line, font(), viewport());
    layout.setFormats(colouring_(line));
    layout.beginLayout();
    QTextLine shaped = layout.createLine();
    if (shaped.isValid()) shaped.setLeadingIncluded(true);
    layout.endLayout();
    layout.draw(&painter, QPointF(x, y));
  }
}

}  // namespace mdfe::editor::qt
