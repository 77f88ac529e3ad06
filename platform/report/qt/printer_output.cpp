#include "platform/report/qt/printer_output.h"

#include <QAction>
#include <QApplication>
#include <QPaintEngine>
#include <QPainter>
#include <QPrintPreviewDialog>
#include <QPrintPreviewWidget>
#include <QPrinter>
#include <QPrinterInfo>
#include <QScreen>

#include <optional>
#include <string>

#include "platform/report/qt/page_painter.h"
#include "platform/report/qt/pdf_output.h"
#include "platform/report/report_error.h"

namespace mdfe::platform::report::qt {

namespace {

// The type Qt's preview engine reports: it records pages as pictures.
constexpr QPaintEngine::Type kPreviewEngine = QPaintEngine::Picture;

void RequireWidgets() {
  if (qobject_cast<QApplication*>(QCoreApplication::instance()) == nullptr)
    throw ReportError("A impressão e a visualização precisam da janela do programa (um QApplication).");
}

void SetUp(QPrinter& printer, const PagePainter& painter) {
  printer.setFullPage(true);
  printer.setPageLayout(painter.PageLayout());
}

// Draws on a printer; the reason in Portuguese when it cannot start or finish.
std::optional<std::string> PaintOn(QPrinter& printer, const PagePainter& painter) {
  QPainter device;
  if (!device.begin(&printer)) return "A impressora não pôde começar a imprimir.";
  painter.Paint(device);
  if (!device.end()) return "A impressora não pôde terminar a impressão.";
  return std::nullopt;
}

// While the preview draws its pages, the printer carries the preview's own
// engine in place of its print engine, and none of the print engines is of
// that type.
bool IsPreviewPass(QPrinter& printer) {
  const QPaintEngine* engine = printer.paintEngine();
  return engine != nullptr && engine->type() == kPreviewEngine;
}

// The print dialog's "print to file": a PDF named by the user.
bool PrintsToFile(const QPrinter& printer) {
  return printer.outputFormat() == QPrinter::PdfFormat && !printer.outputFileName().isEmpty();
}

// Centred on 90% of the screen's available area, the page as wide as the view.
void Place(QPrintPreviewDialog& dialog, QWidget* parent) {
  QScreen* screen = parent != nullptr && parent->screen() != nullptr ? parent->screen() : QGuiApplication::primaryScreen();
  if (screen != nullptr) {
    const QRect available = screen->availableGeometry();
    const QSize size(available.width() * 9 / 10, available.height() * 9 / 10);
    dialog.setGeometry(QRect(available.center() - QPoint(size.width() / 2, size.height() / 2), size));
  }
  // Through the dialog's own action, so that its tool bar shows the zoom it has.
  for (QAction* action : dialog.findChildren<QAction*>())
    if (action->objectName() == QStringLiteral("fitWidthAction")) action->trigger();
  if (auto* view = dialog.findChild<QPrintPreviewWidget*>()) view->fitToWidth();
}

}  // namespace

void PrintPage(const ReportPage& page, QPrinter& printer) {
  const PagePainter painter(page);
  SetUp(printer, painter);
  if (const std::optional<std::string> failure = PaintOn(printer, painter)) throw ReportError(*failure);
}

void PrinterOutput::Print(const ReportPage& page) {
  RequireWidgets();
  if (QPrinterInfo::defaultPrinter().isNull()) throw ReportError("Nenhuma impressora está instalada.");
  QPrinter printer(QPrinter::HighResolution);
  PrintPage(page, printer);
}

void PreviewOutput::Print(const ReportPage& page) {
  RequireWidgets();
  // Images are read before the window opens: a failure raises here, never
  // inside the preview's paint calls.
  const PagePainter painter(page);
  QPrinter printer(QPrinter::HighResolution);
  SetUp(printer, painter);
  QPrintPreviewDialog dialog(&printer, parent_);
  dialog.setObjectName(QStringLiteral("ReportPreview"));
  // A failed print is told when the preview has closed, as the failure of
  // the whole print.
  std::optional<std::string> failure;
  QObject::connect(&dialog, &QPrintPreviewDialog::paintRequested, [&](QPrinter* target) {
    if (IsPreviewPass(*target)) {
      QPainter device;
      if (device.begin(target)) painter.Paint(device);
      return;
    }
    if (!PrintsToFile(*target)) {
      failure = PaintOn(*target, painter);
      return;
    }
    // Printing to a file never starts the printer on that file: the page is
    // made in memory and written by the one writer, which leaves an existing
    // file as it was when anything fails.
    try {
      const WriteTarget file = CheckPdfTarget(target->outputFileName().toStdString(), page);
      WritePdf(file, RenderPdf(page));
    } catch (const ReportError& e) {
      failure = e.what();
    }
  });
  Place(dialog, parent_);
  dialog.exec();
  if (failure) throw ReportError(*failure);
}

}  // namespace mdfe::platform::report::qt
