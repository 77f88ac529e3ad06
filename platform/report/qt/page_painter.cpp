#include "platform/report/qt/page_painter.h"

#include <QFont>
#include <QImageReader>
#include <QPageSize>
#include <QPaintDevice>
#include <QPainter>
#include <QPen>
#include <QString>

#include "platform/report/report_error.h"
#include "xmlsig/core/text.h"

namespace mdfe::platform::report::qt {

namespace {

QString ToQString(const std::u16string& text) {
  return QString::fromUtf16(text.data(), static_cast<qsizetype>(text.size()));
}

// Millimetres to the device's pixels.
class DeviceScale {
public:
  explicit DeviceScale(const QPaintDevice& device)
      : x_(device.logicalDpiX() / 25.4), y_(device.logicalDpiY() / 25.4) {}
  double X(double mm) const { return mm * x_; }
  double Y(double mm) const { return mm * y_; }
  QRectF Of(const Rect& r) const { return QRectF(X(r.x), Y(r.y), X(r.w), Y(r.h)); }

private:
  double x_, y_;
};

int TextFlags(const TextStyle& style) {
  int flags = style.wrap ? Qt::TextWordWrap : Qt::TextSingleLine;
  switch (style.align) {
    case HAlign::Left: flags |= Qt::AlignLeft; break;
    case HAlign::Center: flags |= Qt::AlignHCenter; break;
    case HAlign::Right: flags |= Qt::AlignRight; break;
  }
  switch (style.valign) {
    case VAlign::Top: flags |= Qt::AlignTop; break;
    case VAlign::Middle: flags |= Qt::AlignVCenter; break;
    case VAlign::Bottom: flags |= Qt::AlignBottom; break;
  }
  return flags;
}

// The largest rectangle of the image's shape that fits in the box, centred.
QRectF Fitted(const QRectF& box, const QSize& image) {
  if (image.isEmpty()) return box;
  const double scale = std::min(box.width() / image.width(), box.height() / image.height());
  const QSizeF size(image.width() * scale, image.height() * scale);
  return QRectF(box.center().x() - size.width() / 2, box.center().y() - size.height() / 2, size.width(),
                size.height());
}

QImage ReadImage(const PageImage& image) {
  const std::string param = sv::U16ToUtf8(image.param);
  if (image.path.empty()) throw EReportError("Image of parameter \"" + param + "\": no file is named");
  QImageReader reader(ToQString(image.path));
  QImage read = reader.read();
  if (read.isNull())
    throw EReportError("Image of parameter \"" + param + "\" cannot be read from " + sv::U16ToUtf8(image.path) +
                       ": " + reader.errorString().toStdString());
  return read;
}

struct ItemPainter {
  QPainter& painter;
  const DeviceScale& scale;
  const std::vector<QImage>& images;
  std::size_t nextImage = 0;

  QPen Pen(double widthMm) const {
    QPen pen(Qt::black);
    pen.setWidthF(scale.X(widthMm));
    pen.setCapStyle(Qt::FlatCap);
    pen.setJoinStyle(Qt::MiterJoin);
    return pen;
  }

  void operator()(const PageBox& box) {
    const QRectF rect = scale.Of(box.rect);
    if (box.fill) painter.fillRect(rect, QColor(box.fill->r, box.fill->g, box.fill->b));
    if (box.line > 0) {
      painter.setPen(Pen(box.line));
      painter.setBrush(Qt::NoBrush);
      painter.drawRect(rect);
    }
  }
  void operator()(const PageLine& line) {
    painter.setPen(Pen(line.width));
    painter.drawLine(QPointF(scale.X(line.x1), scale.Y(line.y1)), QPointF(scale.X(line.x2), scale.Y(line.y2)));
  }
  void operator()(const PageText& text) {
    if (text.text.empty()) return;
    QFont font(ToQString(text.style.family));
    font.setPointSizeF(text.style.size);
    font.setBold(text.style.bold);
    painter.setFont(font);
    painter.setPen(Qt::black);
    painter.drawText(scale.Of(text.rect), TextFlags(text.style), ToQString(text.text));
  }
  void operator()(const PageImage& image) {
    const QImage& picture = images.at(nextImage++);
    const QRectF box = scale.Of(image.rect);
    painter.drawImage(Fitted(box, picture.size()), picture);
  }
  void operator()(const PageBarcode& code) {
    const QRectF box = scale.Of(code.rect);
    for (const Bar& bar : code.symbol.bars)
      painter.fillRect(QRectF(box.x() + bar.x * box.width(), box.y(), bar.width * box.width(), box.height()),
                       Qt::black);
  }
};

}  // namespace

PagePainter::PagePainter(const ReportPage& page) : page_(page) {
  for (const PageItem& item : page.items)
    if (const auto* image = std::get_if<PageImage>(&item)) images_.push_back(ReadImage(*image));
}

QPageLayout PagePainter::PageLayout() const {
  return QPageLayout(QPageSize(QSizeF(std::min(page_.width, page_.height), std::max(page_.width, page_.height)),
                               QPageSize::Millimeter),
                     page_.landscape ? QPageLayout::Landscape : QPageLayout::Portrait, QMarginsF(0, 0, 0, 0));
}

void PagePainter::Paint(QPainter& painter) const {
  const DeviceScale scale(*painter.device());
  painter.save();
  painter.setRenderHint(QPainter::Antialiasing, false);
  ItemPainter paint{painter, scale, images_};
  for (const PageItem& item : page_.items) std::visit(paint, item);
  painter.restore();
}

}  // namespace mdfe::platform::report::qt
