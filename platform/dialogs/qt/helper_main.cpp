// mdfe-dialog: shows one dialog for a library call in a host that has a
// display but is no Qt application. The request arrives on standard input,
// the answer leaves on standard output (helper_protocol.h). No options, no
// arguments: nothing on its command line comes from the caller's text.
#include <unistd.h>

#include <QApplication>
#include <cstdio>
#include <string>

#include "platform/dialogs/helper_protocol.h"
#include "platform/dialogs/qt/qt_dialogs.h"
#include "platform/dialogs/qt/qt_translations.h"
#include "platform/files/files.h"

#ifdef MDFE_DIALOG_TEST_HOOKS
#include "platform/dialogs/qt/dialog_test_driver.h"
#endif

using namespace mdfe::platform;

namespace {

qt::OnShown TestDriver() {
#ifdef MDFE_DIALOG_TEST_HOOKS
  return qt::test::DriverFromEnvironment();
#else
  return {};
#endif
}

}  // namespace

int main(int argc, char** argv) {
  std::string input;
  if (ReadAll(STDIN_FILENO, helper_protocol::kMaxRequestBytes, input) != 0) {
    std::fprintf(stderr, "mdfe-dialog: the request could not be read\n");
    return 2;
  }
  const auto request = helper_protocol::DecodeRequest(input);
  if (!request) {
    std::fprintf(stderr, "mdfe-dialog: the request is not understood\n");
    return 2;
  }
  // The answer goes out on a descriptor of its own; whatever Qt or a plugin
  // prints on standard output lands on standard error instead.
  const int answerFd = ::dup(STDOUT_FILENO);
  if (answerFd < 0 || ::dup2(STDERR_FILENO, STDOUT_FILENO) < 0) return 2;

  QApplication app(argc, argv);
  qt::InstallPortugueseTranslations(app);
  ChooserAnswer answer;
  if (const auto* message = std::get_if<MessageRequest>(&*request)) {
    qt::RunMessageBox(*message, nullptr, TestDriver());
    answer.ok = true;
  } else {
    answer = qt::RunChooser(std::get<ChooserRequest>(*request), nullptr, TestDriver());
  }
  const bool written = WriteAll(answerFd, helper_protocol::EncodeAnswer(answer)) == 0;
  ::close(answerFd);
  return written ? 0 : 3;
}
