// A private X display of a fixed screen size, for window tests that need a
// real screen: a window placed by the screen's size (the print preview), a
// message box bounded by it. Xvfb, started on a display number it chooses
// itself (-displayfd), stopped when the object goes.
#pragma once

#include <sys/types.h>

#include <string>

namespace mdfe::testcore {

class XvfbDisplay {
public:
  // Starts Xvfb with one screen of `width` x `height` pixels and waits until
  // it serves. Throws std::runtime_error when it cannot start.
  XvfbDisplay(int width, int height);
  ~XvfbDisplay();
  XvfbDisplay(const XvfbDisplay&) = delete;
  XvfbDisplay& operator=(const XvfbDisplay&) = delete;

  // ":N", the value of DISPLAY for a client of it.
  const std::string& Name() const { return name_; }

private:
  pid_t pid_ = -1;
  std::string name_;
};

}  // namespace mdfe::testcore
