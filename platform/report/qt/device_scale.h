// Millimetres of a report page to the pixels of the device it is drawn on.
#pragma once

#include <QPaintDevice>
#include <QRectF>

#include "platform/report/report_layout.h"

namespace mdfe::platform::report::qt {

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

}  // namespace mdfe::platform::report::qt
