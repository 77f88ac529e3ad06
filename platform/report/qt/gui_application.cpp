/*
 * Makes sure a QGuiApplication exists, creating one on the offscreen platform when the process has
 * no Qt application object.
 */
#include "platform/report/qt/gui_application.h"

#include <QGuiApplication>

#include <memory>

#include "platform/report/report_error.h"

namespace mdfe::platform::report::qt {

void EnsureGuiApplication() {
  if (QCoreApplication::instance() != nullptr) {
    if (qobject_cast<QGuiApplication*>(QCoreApplication::instance()) == nullptr)
      throw ReportError("Os relatórios são desenhados num aplicativo gráfico do Qt, e este programa é de console.");
    return;
  }
  // Qt keeps argc and argv for the application's life.
  static int argc = 3;
  static char name[] = "mdfe-report", platformOption[] = "-platform", offscreen[] = "offscreen";
  static char* argv[] = {name, platformOption, offscreen, nullptr};
  // This is a function-local static, so it is created once. A later call finds the instance and
  // returns early.
  static std::unique_ptr<QGuiApplication> application = std::make_unique<QGuiApplication>(argc, argv);
}

}  // namespace mdfe::platform::report::qt
