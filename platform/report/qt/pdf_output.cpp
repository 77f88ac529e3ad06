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
    if (!device.begin(&writer)) throw ReportError("O gerador de PDF não pôde começar a página.");
    painter.Paint(device);
    if (!device.end()) throw ReportError("O gerador de PDF não pôde terminar a página.");
  }
  return std::string(bytes.constData(), static_cast<std::size_t>(bytes.size()));
}

namespace {

[[noreturn]] void Refuse(const std::filesystem::path& file, const FileError& e) {
  throw ReportError("O PDF " + file.string() + " não pôde ser gravado: " + FileCause(e) + ".");
}

}  // namespace

WriteTarget CheckPdfTarget(const std::filesystem::path& file) {
  try {
    return CheckWriteTarget(file);
  } catch (const FileError& e) {
    Refuse(file, e);
  }
}

void WritePdf(const WriteTarget& target, const std::string& pdf) {
  try {
    WriteFileAtomic(target, pdf);
  } catch (const FileError& e) {
    Refuse(target.named, e);
  }
}

void PdfFileOutput::Print(const ReportPage& page) {
  const WriteTarget target = CheckPdfTarget(file_);
  WritePdf(target, RenderPdf(page));
}

}  // namespace mdfe::platform::report::qt
