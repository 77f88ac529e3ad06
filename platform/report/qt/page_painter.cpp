/*
 * Draws a ReportPage with QPainter. The constructor reads every image in page order, so an
 * unreadable file fails before any drawing starts. Paint converts millimetres to device pixels and
 * visits each item with ItemPainter. ItemPainter takes the pictures in that same order through
 * nextImage, so images_ must stay aligned with the page's PageImage items. The page is held by
 * reference and must outlive the painter.
 */
#include "platform/report/qt/page_painter.h"

#include <QBuffer>
#include <QByteArray>
#include <QImageReader>
#include <QPageSize>
#include <QPaintDevice>
#include <QPainter>
#include <QPen>
#include <QString>

#include "platform/files/files.h"
#include "platform/report/qt/device_scale.h"
#include "platform/report/qt/text_fit.h"
#include "platform/report/report_error.h"
#include "xmlsig/core/text.h"

namespace mdfe::platform::report::qt {

namespace {

// The largest rectangle of the image's shape that fits in the box, centred.
QRectF Fitted(const QRectF& box, const QSize& image) {
  if (image.isEmpty()) return box;
  // For example, a 100 x 50 box and a 200 x 200 image give scale min(0.5, 0.25) = 0.25. The result
  // is a 50 x 50 picture starting 25 in from the box's left edge.
  const double scale = std::min(box.width() / image.width(), box.height() / image.height());
  const QSizeF size(image.width() * scale, image.height() * scale);
  return QRectF(box.center().x() - size.width() / 2, box.center().y() - size.height() / 2, size.width(),
                size.height());
}

// The picture of an image element, read from the regular file its parameter
// names (a FIFO or a device is refused at once, never waited on, and so is a
// file over the readers' size limit). A picture larger than Qt reads whole in
// memory is refused before it is decoded.
QImage ReadImage(const PageImage& image) {
  const std::string param = sv::U16ToUtf8(image.param);
  const std::string path = sv::U16ToUtf8(image.path);
  const std::string which = "A imagem do parâmetro \"" + param + "\"";
  // An empty path means the parameter had no value, and this is reported before any file access.
  if (image.path.empty()) throw ReportError(which + " não foi indicada: o parâmetro está vazio.");
  std::string bytes;
  try {
    bytes = ReadWholeFile(path, kDataFile);
  } catch (const FileError& e) {
    throw ReportError(which + ", " + path + ", não pôde ser lida: " + FileCause(e) + ".");
  }
  // fromRawData does not copy, so bytes must outlive data, buffer and reader. All of them end with
  // this function, after read().
  QByteArray data = QByteArray::fromRawData(bytes.data(), static_cast<qsizetype>(bytes.size()));
  QBuffer buffer(&data);
  buffer.open(QIODevice::ReadOnly);
  QImageReader reader(&buffer);
  const QSize size = reader.size();
  // Four bytes per pixel, in megabytes, the unit allocationLimit uses. For example, 10000 x 10000
  // gives about 381.5.
  const double megabytes = static_cast<double>(size.width()) * size.height() * 4 / (1024 * 1024);
  // When the header gives no valid size, the check is skipped and read() decides.
  if (size.isValid() && megabytes > QImageReader::allocationLimit())
    throw ReportError(which + ", " + path + ", é grande demais: " + std::to_string(size.width()) + " x " +
                       std::to_string(size.height()) + " pixels.");
  QImage read = reader.read();
  if (read.isNull()) throw ReportError(which + ", " + path + ", não é uma imagem que se possa ler.");
  return read;
}

struct ItemPainter {
  QPainter& painter;
  const DeviceScale& scale;
  const std::vector<QImage>& images;
  std::size_t nextImage = 0;

  // The width is scaled on the X axis only, even when the pen draws vertical strokes.
  QPen Pen(double widthMm) const {
    QPen pen(Qt::black);
    pen.setWidthF(scale.X(widthMm));
    pen.setCapStyle(Qt::FlatCap);
    pen.setJoinStyle(Qt::MiterJoin);
    return pen;
  }

  void operator()(const PageBox& box) {
    const QRectF rect = scale.Of(box.rect);
    // The fill is drawn before the border, so the border stays on top of it.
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
    const SetText set = FitText(text.rect, text.style, text.text, *painter.device());
    if (set.lines.empty()) return;
    painter.setFont(set.font);
    painter.setPen(Qt::black);
    // Only a box lower than one line at the smallest size has a line that
    // reaches out of it; the clip keeps that line inside.
    bool clip = false;
    // The clip is set only when some line's extent leaves the box.
    for (const SetLine& line : set.lines) clip = clip || !set.box.contains(line.extent);
    if (clip) {
      painter.save();
      painter.setClipRect(set.box);
    }
    for (const SetLine& line : set.lines) painter.drawText(line.origin, line.text);
    if (clip) painter.restore();
  }
  void operator()(const PageImage& image) {
    // This relies on one picture per PageImage, in the same order. at() throws if the items
    // outnumber the pictures.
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
  // Giving the short side as width and the long side as height keeps the size portrait-shaped, and
  // the landscape flag alone sets the orientation.
  return QPageLayout(QPageSize(QSizeF(std::min(page_.width, page_.height), std::max(page_.width, page_.height)),
                               QPageSize::Millimeter),
                     page_.landscape ? QPageLayout::Landscape : QPageLayout::Portrait, QMarginsF(0, 0, 0, 0));
}

void PagePainter::Paint(QPainter& painter) const {
  const DeviceScale scale(*painter.device());
  painter.save();
  painter.setRenderHint(QPainter::Antialiasing, false);
  // A fresh ItemPainter for each call starts nextImage at 0. std::visit takes it by reference, so
  // the count carries from one item to the next.
  ItemPainter paint{painter, scale, images_};
  for (const PageItem& item : page_.items) std::visit(paint, item);
  painter.restore();
}

}  // namespace mdfe::platform::report::qt
