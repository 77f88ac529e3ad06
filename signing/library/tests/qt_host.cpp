// A host that is a Qt application: it calls fncAssinarXMLPath (or
// fncAssinarXMLPathidx with an index) on its own thread while a timer plays
// the user, clicking through whatever modal dialog the call opens (a script
// of platform/dialogs' test driver).
//
//   selvarin-qt-host <file> <script> [idx]
#include <QApplication>
#include <QTimer>
#include <cstdio>
#include <cstdlib>

#include "platform/dialogs/qt/dialog_test_driver.h"
#include "selvarin.h"

int main(int argc, char** argv) {
  if (argc != 3 && argc != 4) {
    std::fprintf(stderr, "usage: %s <file> <script> [idx]\n", argv[0]);
    return 2;
  }
  QApplication app(argc, argv);
  const std::string script = argv[2];
  int dialogs = 0;
  QTimer poll;
  QObject::connect(&poll, &QTimer::timeout, [&] {
    static QWidget* last = nullptr;
    QWidget* dialog = QApplication::activeModalWidget();
    if (!dialog || dialog == last) return;
    last = dialog;
    ++dialogs;
    mdfe::platform::qt::test::RunScript(*dialog, script);
  });
  poll.start(10);
  int32_t result = 12345;
  const uint32_t status =
      argc == 4 ? fncAssinarXMLPathidx(argv[1], std::atoi(argv[3]), &result) : fncAssinarXMLPath(argv[1], &result);
  std::printf("status=%08X result=%d dialogs=%d\n", static_cast<unsigned>(status), static_cast<int>(result), dialogs);
  return 0;
}
