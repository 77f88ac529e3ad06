// Draws a filled report page with Qt's painter, on any paint device whose
// origin is the page's top left corner (a PDF writer, a printer in full-page
// mode, a preview).
#pragma once

#include <QImage>
#include <QPageLayout>

#include <vector>

#include "platform/report/report_page.h"

class QPainter;

namespace mdfe::platform::report::qt {

class PagePainter {
public:
  // Reads every image the page shows; ReportError names the parameter and
  // the path of one that cannot be read. Keeps a reference to `page`.
  explicit PagePainter(const ReportPage& page);

  // The page's size and orientation, without margins.
  QPageLayout PageLayout() const;
  // Draws the page; the painter must be active.
  void Paint(QPainter& painter) const;

private:
  const ReportPage& page_;
  std::vector<QImage> images_;  // one for each PageImage, in page order
};

}  // namespace mdfe::platform::report::qt
