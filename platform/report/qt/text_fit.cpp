#include "platform/report/qt/text_fit.h"

#include <QFontMetricsF>
#include <QTextBoundaryFinder>

#include <algorithm>
#include <cmath>
#include <optional>

#include "platform/report/qt/device_scale.h"

namespace mdfe::platform::report::qt {

namespace {

constexpr double kSlack = 1e-6;  // device pixels: what rounding may add to a width that fits exactly
const QString kEllipsis = QString(QChar(0x2026));

QString ToQString(const std::u16string& text) {
  return QString::fromUtf16(text.data(), static_cast<qsizetype>(text.size()));
}

// The metrics of one font size on one device.
class Measure {
public:
  Measure(const TextStyle& style, double size, const QPaintDevice& device)
      : font_(FontOf(style, size)), metrics_(font_, &device) {}

  const QFont& Font() const { return font_; }
  // What a line covers across: its advance, and any glyph reaching past
  // either end of it.
  double Width(const QString& line) const {
    const QRectF ink = metrics_.boundingRect(line);
    return std::max(metrics_.horizontalAdvance(line), ink.right()) - std::min(0.0, ink.left());
  }
  double LeftOverhang(const QString& line) const { return std::max(0.0, -metrics_.boundingRect(line).left()); }
  double Ascent() const { return metrics_.ascent(); }
  double Height() const { return metrics_.ascent() + metrics_.descent(); }
  double LineSpacing() const { return std::max(metrics_.lineSpacing(), Height()); }
  int LinesIn(double height) const {
    if (height + kSlack < Height()) return 0;
    return 1 + static_cast<int>(std::floor((height + kSlack - Height()) / LineSpacing()));
  }
  bool Fits(const QString& line, double width) const { return Width(line) <= width + kSlack; }

private:
  QFont font_;
  QFontMetricsF metrics_;
};

bool IsBlank(QChar c) { return c.isSpace(); }

qsizetype SkipBlanks(const QString& text, qsizetype at) {
  while (at < text.size() && IsBlank(text[at])) ++at;
  return at;
}

qsizetype WordEnd(const QString& text, qsizetype at) {
  while (at < text.size() && !IsBlank(text[at])) ++at;
  return at;
}

// The grapheme boundaries of text[from, to), after `from`, in order.
std::vector<qsizetype> Boundaries(const QString& text, qsizetype from, qsizetype to) {
  std::vector<qsizetype> out;
  QTextBoundaryFinder finder(QTextBoundaryFinder::Grapheme, text.constData() + from, to - from);
  for (qsizetype at = finder.toNextBoundary(); at > 0; at = finder.toNextBoundary()) out.push_back(from + at);
  return out;
}

// The end of the longest run of text[from, to) that, with `tail` after it,
// fits `width`: at least one grapheme. Widths grow with the run, so a binary
// search finds it.
qsizetype LongestFitting(const QString& text, qsizetype from, qsizetype to, const QString& tail, const Measure& m,
                         double width) {
  const std::vector<qsizetype> ends = Boundaries(text, from, to);
  if (ends.empty()) return to;
  std::size_t low = 0, high = ends.size();  // ends[low - 1] fits; ends[high] does not
  while (low < high) {
    const std::size_t mid = (low + high) / 2;
    if (m.Fits(text.mid(from, ends[mid] - from).trimmed() + tail, width))
      low = mid + 1;
    else
      high = mid;
  }
  return ends[low == 0 ? 0 : low - 1];
}

struct Broken {
  std::vector<QString> lines;
  qsizetype rest = -1;  // where the text that found no line starts; -1 when none is left
};

// Lines no wider than `width`, at most `maxLines`, broken at blanks, and
// inside a word wider than a line.
Broken Break(const QString& text, const Measure& m, double width, int maxLines) {
  Broken out;
  qsizetype at = SkipBlanks(text, 0);
  while (at < text.size() && static_cast<int>(out.lines.size()) < maxLines) {
    const qsizetype start = at = SkipBlanks(text, at);
    if (start == text.size()) break;
    qsizetype end = start;  // the end of the last word on the line
    qsizetype next = start;
    while (next < text.size()) {
      const qsizetype wordEnd = WordEnd(text, next);
      if (!m.Fits(text.mid(start, wordEnd - start), width)) break;
      end = wordEnd;
      next = SkipBlanks(text, wordEnd);
    }
    if (end == start) {  // a word alone is wider than the line
      end = LongestFitting(text, start, WordEnd(text, start), QString(), m, width);
      out.lines.push_back(text.mid(start, end - start));
      at = end;
      continue;
    }
    out.lines.push_back(text.mid(start, end - start));
    at = next;
  }
  at = SkipBlanks(text, at);
  if (at < text.size()) out.rest = at;
  return out;
}

// The sizes tried, largest first: the style's own, then every tenth of a
// point below it down to the smallest (only its own when it is no larger).
std::vector<double> Sizes(const TextStyle& style, bool shrink) {
  std::vector<double> sizes{style.size};
  if (!shrink) return sizes;
  for (int tenths = static_cast<int>(std::ceil(style.size * 10 - 1e-9)) - 1; tenths >= kSmallestTextSize * 10;
       --tenths)
    sizes.push_back(tenths / 10.0);
  return sizes;
}

struct Choice {
  double size;
  std::vector<QString> lines;
  bool cut = false;
};

// The largest size at which the text fits: on one line, else (when lines
// are allowed) on as many lines as the box holds at that size.
std::optional<Choice> Fitting(const QString& text, const TextStyle& style, const std::vector<double>& sizes,
                              bool lines, const QRectF& box, const QPaintDevice& device) {
  for (double size : sizes) {
    const Measure m(style, size, device);
    const int held = m.LinesIn(box.height());
    if (held < 1) continue;
    if (m.Fits(text, box.width())) return Choice{size, {text}};
    if (!lines || held < 2) continue;
    Broken broken = Break(text, m, box.width(), held);
    if (broken.rest < 0) return Choice{size, std::move(broken.lines)};
  }
  return std::nullopt;
}

// The visible cut: at the smallest size, the lines the fit allows (one at
// least), the last holding what fits of the rest and "…".
Choice Cut(const QString& text, const TextStyle& style, double size, bool lines, const QRectF& box,
           const QPaintDevice& device) {
  const Measure m(style, size, device);
  const int allowed = lines ? std::max(1, m.LinesIn(box.height())) : 1;
  Broken broken = Break(text, m, box.width(), allowed - 1);
  const qsizetype rest = broken.rest < 0 ? text.size() : broken.rest;
  const qsizetype end = LongestFitting(text, rest, text.size(), kEllipsis, m, box.width());
  QString last = text.mid(rest, end - rest).trimmed();
  if (!m.Fits(last + kEllipsis, box.width())) last.clear();  // not even one grapheme beside "…"
  broken.lines.push_back(last + kEllipsis);
  return Choice{size, std::move(broken.lines), true};
}

}  // namespace

QFont FontOf(const TextStyle& style, double size) {
  QFont font(ToQString(style.family));
  font.setPointSizeF(size);
  font.setBold(style.bold);
  return font;
}

SetText FitText(const Rect& rect, const TextStyle& style, const std::u16string& value, const QPaintDevice& device) {
  SetText set;
  set.box = DeviceScale(device).Of(rect);
  set.size = style.size;
  set.font = FontOf(style, style.size);
  const QString text = ToQString(value).trimmed();
  if (text.isEmpty()) return set;

  const bool shrink = style.fit != Fit::Wrap, wrap = style.fit != Fit::Shrink;
  const std::vector<double> sizes = Sizes(style, shrink);
  std::optional<Choice> choice = Fitting(text, style, sizes, wrap, set.box, device);
  if (!choice) choice = Cut(text, style, sizes.back(), wrap, set.box, device);

  const Measure m(style, choice->size, device);
  set.size = choice->size;
  set.font = m.Font();
  set.cut = choice->cut;
  const double block = m.Height() + (static_cast<double>(choice->lines.size()) - 1) * m.LineSpacing();
  double top = set.box.top();
  if (style.valign == VAlign::Middle) top += (set.box.height() - block) / 2;
  if (style.valign == VAlign::Bottom) top += set.box.height() - block;
  top = std::max(top, set.box.top());  // a block taller than the box starts at its top
  for (std::size_t i = 0; i < choice->lines.size(); ++i) {
    const QString& line = choice->lines[i];
    const double width = m.Width(line);
    double left = set.box.left();
    if (style.align == HAlign::Center) left += (set.box.width() - width) / 2;
    if (style.align == HAlign::Right) left += set.box.width() - width;
    left = std::max(left, set.box.left());
    const double lineTop = top + static_cast<double>(i) * m.LineSpacing();
    set.lines.push_back(
        {line, QPointF(left + m.LeftOverhang(line), lineTop + m.Ascent()), QRectF(left, lineTop, width, m.Height())});
  }
  return set;
}

}  // namespace mdfe::platform::report::qt
