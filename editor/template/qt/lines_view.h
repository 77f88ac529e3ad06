// A read-only view of ShownLines that lays out and paints only the lines in
// sight, so a file of any size shows at once and draws legibly: the large
// form of the XML viewer and of the text memo.
#pragma once

#include <QAbstractScrollArea>
#include <QColor>
#include <QFont>
#include <QList>
#include <QTextLayout>

#include <functional>
#include <memory>

#include "editor/template/shown_lines.h"

namespace mdfe::editor::qt {

class LinesView final : public QAbstractScrollArea {
public:
  // The colours of one line's characters (the viewer's markup colours).
  using Colouring = std::function<QList<QTextLayout::FormatRange>(const QString& line)>;

  LinesView(QWidget* parent, const QFont& font, const QColor& colour, Colouring colouring = {});

  // Shows these lines from the top; nullptr shows nothing.
  void Show(std::shared_ptr<const ShownLines> lines);
  const ShownLines* Lines() const { return lines_.get(); }
  // The first line in sight.
  int FirstShownLine() const;

protected:
  void paintEvent(QPaintEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
  // The keys of a read-only text: arrows by a line or a column, PgUp/PgDn by
  // a page, Home/End to the line's start and end, Ctrl+Home/Ctrl+End to the
  // first and the last line.
  void keyPressEvent(QKeyEvent* event) override;

private:
  void UpdateScrollBars();
  int LineHeight() const;
  int ColumnWidth() const;

  QColor colour_;
  Colouring colouring_;
  std::shared_ptr<const ShownLines> lines_;
};

}  // namespace mdfe::editor::qt
