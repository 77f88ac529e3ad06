// Reports to a printer, and the print preview from which the user prints or
// saves a PDF. Both need the program's QApplication (they are the window's).
#pragma once

#include "platform/report/report_output.h"

class QPrinter;
class QWidget;

namespace mdfe::platform::report::qt {

// Draws the page on a printer set up for it (its size and orientation, full
// page, no margins). ReportError when an image cannot be read or the printer
// cannot start.
void PrintPage(const ReportPage& page, QPrinter& printer);

// The system's default printer.
class PrinterOutput final : public ReportOutput {
public:
  void Print(const ReportPage& page) override;
};

// A modal print preview over `parent`; its print button prints, and through
// the print dialog's PDF destination saves a file. Closing it without
// printing is no error.
class PreviewOutput final : public ReportOutput {
public:
  explicit PreviewOutput(QWidget* parent = nullptr) : parent_(parent) {}
  void Print(const ReportPage& page) override;

private:
  QWidget* parent_;
};

}  // namespace mdfe::platform::report::qt
