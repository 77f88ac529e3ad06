// libmdfe_dialogs_qt.so: the dialogs of a library call shown inside a Qt host,
// modal on the host's own thread. Loaded by the dialog port only when the host
// already runs a QApplication, whose translators stay the host's own.
#include <QApplication>
#include <QThread>

#include "platform/dialogs/qt/qt_dialogs.h"
#include "platform/dialogs/qt_module_abi.h"

using namespace mdfe::platform;

#define MDFE_MODULE_EXPORT extern "C" __attribute__((visibility("default")))

namespace {
QWidget* Parent() { return QApplication::activeWindow(); }
}  // namespace

MDFE_MODULE_EXPORT int mdfe_dialogs_qt_abi() { return qt_module::kAbiVersion; }

MDFE_MODULE_EXPORT int mdfe_dialogs_qt_usable() {
  auto* app = qobject_cast<QApplication*>(QCoreApplication::instance());
  return app && QThread::currentThread() == app->thread() ? 1 : 0;
}

MDFE_MODULE_EXPORT int mdfe_dialogs_qt_show_message(const MessageRequest* request) {
  try {
    if (!request || mdfe_dialogs_qt_usable() != 1) return 1;
    qt::RunMessageBox(*request, Parent());
    return 0;
  } catch (...) {
    return 1;
  }
}

MDFE_MODULE_EXPORT int mdfe_dialogs_qt_choose(const ChooserRequest* request, ChooserAnswer* answer) {
  try {
    if (!request || !answer || mdfe_dialogs_qt_usable() != 1) return 1;
    *answer = qt::RunChooser(*request, Parent());
    return 0;
  } catch (...) {
    return 1;
  }
}
