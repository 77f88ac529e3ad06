#include "platform/report/qt/printer_output.h"

#include <QApplication>
#include <QPainter>
#include <QPrintPreviewDialog>
#include <QPrinter>
#include <QPrinterInfo>

#include "platform/report/qt/page_painter.h"
#include "platform/report/report_error.h"

namespace mdfe::platform::report::qt {

namespace {

void RequireWidgets() {
  if (qobject_cast<QApplication*>(QCoreApplication::instance()) == nullptr)
    throw EReportError("Printing and the print preview need the program's window (a QApplication)");
}

void SetUp(QPrinter& printer, const PagePainter& painter) {
  printer.setFullPage(true);
  printer.setPageLayout(painter.PageLayout());
}

}  // namespace

void PrintPage(const ReportPage& page, QPrinter& printer) {
  const PagePainter painter(page);
  SetUp(printer, painter);
  QPainter device;
  if (!device.begin(&printer)) throw EReportError("The printer cannot start printing");
  painter.Paint(device);
  if (!device.end()) throw EReportError("The printer cannot finish printing");
}

void PrinterOutput::Print(const ReportPage& page) {
  RequireWidgets();
  if (QPrinterInfo::defaultPrinter().isNull()) throw EReportError("No printer is installed");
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
  QObject::connect(&dialog, &QPrintPreviewDialog::paintRequested, [&painter](QPrinter* target) {
    QPainter device;
    if (device.begin(target)) painter.Paint(device);
  });
  dialog.exec();
}

}  // namespace mdfe::platform::report::qt
