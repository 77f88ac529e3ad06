// Qt's painter, fonts and images need a GUI application object. A program
// with a window has one; a host without one (a command-line program printing
// to PDF) gets one on the offscreen platform, which needs no display.
#pragma once

namespace mdfe::platform::report::qt {

// Makes sure a QGuiApplication exists on this thread; the one made here lives
// until the process ends. Raises ReportError when the process runs a Qt
// application object that cannot draw (a plain QCoreApplication).
void EnsureGuiApplication();

}  // namespace mdfe::platform::report::qt
