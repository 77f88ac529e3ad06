// How a text is set in its box: the painter's own fit routine. The size and
// the lines are chosen with the metrics of the device the page is drawn on,
// since glyph widths differ by a few percent between a 150 dpi preview and a
// 1200 dpi PDF. The rule is the layout format's (report_layout.h): the text
// whole at the largest size that fits, from its own size down to 5 points,
// on one line or else on as many lines as the box holds at that size; when
// no size fits, a visible cut at the smallest size, the last line ending in
// "…". Nothing stands outside the box.
#pragma once

#include <QFont>
#include <QPaintDevice>
#include <QPointF>
#include <QRectF>
#include <QString>

#include <string>
#include <vector>

#include "platform/report/report_layout.h"

namespace mdfe::platform::report::qt {

// The smallest size a text is shrunk to, in points.
inline constexpr double kSmallestTextSize = 5;

struct SetLine {
  QString text;
  QPointF origin;  // where drawText puts it: the left end of its baseline
  QRectF extent;   // what it covers: its advance and its glyphs, ascent to descent
};

struct SetText {
  QRectF box;  // device pixels
  QFont font;
  double size = 0;   // points
  bool cut = false;  // it did not fit: the last line ends in "…"
  std::vector<SetLine> lines;
};

// The font of `style` at `size` points.
QFont FontOf(const TextStyle& style, double size);

// Sets `text` in `box` (millimetres) for `device`. An empty or blank text has
// no lines. A box lower than one line at the smallest size still gets that
// line (cut); its drawer clips it to the box.
SetText FitText(const Rect& box, const TextStyle& style, const std::u16string& text, const QPaintDevice& device);

}  // namespace mdfe::platform::report::qt
