// Where an executed report goes: a preview window, a printer, a PDF file, or
// whatever a test keeps.
#pragma once

#include "platform/report/report_page.h"

namespace mdfe::platform::report {

class ReportOutput {
public:
  virtual ~ReportOutput() = default;
  // Draws the page. A user who closes a preview without printing is no error.
  // Raises ReportError when the page cannot be drawn or written.
  virtual void Print(const ReportPage& page) = 0;
};

}  // namespace mdfe::platform::report
