#include "platform/report/qt/pdf_output.h"

#include <QBuffer>
#include <QPainter>
#include <QPdfWriter>

#include "platform/files/files.h"
#include "platform/report/qt/gui_application.h"
#include "platform/report/qt/page_painter.h"
#include "platform/report/report_error.h"

namespace mdfe::platform::report::qt {

std::string RenderPdf(const ReportPage& page) {
  EnsureGuiApplication();
  const PagePainter painter(page);
  QByteArray bytes;
  {
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    QPdfWriter writer(&buffer);
    writer.setResolution(1200);
    writer.setPageLayout(painter.PageLayout());
    writer.setTitle(QString::fromUtf16(page.report.data(), static_cast<qsizetype>(page.report.size())));
    writer.setCreator(QStringLiteral("mdfe report"));
    QPainter device;
    if (!device.begin(&writer)) throw EReportError("The PDF writer cannot start a page");
    painter.Paint(device);
    if (!device.end()) throw EReportError("The PDF writer cannot finish the page");
  }
  return std::string(bytes.constData(), static_cast<std::size_t>(bytes.size()));
}

void PdfFileOutput::Print(const ReportPage& page) {
  const std::string pdf = RenderPdf(page);
  try {
    WriteFileAtomic(file_, pdf);
  } catch (const FileError& e) {
    throw EReportError(std::string("The PDF cannot be written: ") + e.what());
  }
}

}  // namespace mdfe::platform::report::qt
