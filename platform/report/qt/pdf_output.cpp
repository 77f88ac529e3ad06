/*
 * Turns a report page into PDF bytes in memory with Qt's PDF writer, checks the file a user named
 * against the page's source files and the file layer's write rules, and writes the bytes through
 * the atomic writer. Print checks the target before rendering, so a refused target costs no
 * rendering. Every file failure becomes a ReportError whose Portuguese message names the file.
 */
#include "platform/report/qt/pdf_output.h"

#include <QBuffer>
#include <QPainter>
#include <QPdfWriter>

#include <sys/stat.h>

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
    // The buffer and writer live only in this block, so both are destroyed before the bytes are
    // copied out below.
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    QPdfWriter writer(&buffer);
    writer.setResolution(1200);
    writer.setPageLayout(painter.PageLayout());
    writer.setTitle(QString::fromUtf16(page.report.data(), static_cast<qsizetype>(page.report.size())));
    writer.setCreator(QStringLiteral("mdfe report"));
    QPainter device;
    // A painter that cannot begin throws before anything is drawn, and nothing is returned.
    if (!device.begin(&writer)) throw ReportError("O gerador de PDF não pôde começar a página.");
    painter.Paint(device);
    if (!device.end()) throw ReportError("O gerador de PDF não pôde terminar a página.");
  }
  // The PDF is binary and may hold zero bytes, so the size is passed explicitly rather than
  // relying on a terminator.
  return std::string(bytes.constData(), static_cast<std::size_t>(bytes.size()));
}

namespace {

[[noreturn]] void Refuse(const std::filesystem::path& file, const std::string& cause) {
  throw ReportError("O PDF " + file.string() + " não pôde ser gravado: " + cause + ".");
}

// The cause text comes from FileCause, which may give the system's error number instead of a
// Portuguese phrase.
[[noreturn]] void Refuse(const std::filesystem::path& file, const FileError& e) { Refuse(file, FileCause(e)); }

constexpr char kSourceFile[] = "é um dos arquivos lidos pela impressão (o documento, o layout ou uma imagem)";

// The same file, whatever the names or links it is reached by.
bool SameFile(const struct stat& a, const std::filesystem::path& other) {
  struct stat b{};
  // If `other` cannot be stat'ed, it counts as a different file rather than as an error.
  return ::stat(other.c_str(), &b) == 0 && a.st_dev == b.st_dev && a.st_ino == b.st_ino;
}

}  // namespace

WriteTarget CheckPdfTarget(const std::filesystem::path& file, const ReportPage& page) {
  struct stat target{};
  // Only an existing target can be a source. stat follows links, so a link that ends at the
  // layout, the document or an image is refused too.
  if (::stat(file.c_str(), &target) == 0)
    for (const std::filesystem::path& source : SourceFiles(page))
      if (SameFile(target, source)) Refuse(file, kSourceFile);
  try {
    // All other refusals come from the file layer's check; its FileError is rethrown as a
    // ReportError naming the file.
    return CheckWriteTarget(file);
  } catch (const FileError& e) {
    Refuse(file, e);
  }
}

void WritePdf(const WriteTarget& target, const std::string& pdf) {
  try {
    WriteFileAtomic(target, pdf);
  } catch (const FileError& e) {
    // The message names target.named, the name the target was checked under.
    Refuse(target.named, e);
  }
}

void PdfFileOutput::Print(const ReportPage& page) {
  // This runs first, so a refused file throws before RenderPdf does any work.
  const WriteTarget target = CheckPdfTarget(file_, page);
  WritePdf(target, RenderPdf(page));
}

}  // namespace mdfe::platform::report::qt
