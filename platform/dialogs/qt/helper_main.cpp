// mdfe-dialog: shows one dialog for a library call in a host that has a
// display but is no Qt application. The request arrives on standard input,
// the answer leaves on standard output (helper_protocol.h). No options, no
// arguments: nothing on its command line comes from the caller's text.
#include <unistd.h>

#include <QApplication>
#include <cerrno>
#include <cstdio>
#include <string>

#include "platform/dialogs/helper_protocol.h"
#include "platform/dialogs/qt/qt_dialogs.h"

#ifdef MDFE_DIALOG_TEST_HOOKS
#include "platform/dialogs/qt/dialog_test_driver.h"
#endif

using namespace mdfe::platform;

namespace {

bool ReadRequest(std::string& out) {
  char buffer[65536];
  for (;;) {
    const ssize_t n = ::read(STDIN_FILENO, buffer, sizeof buffer);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) return false;
    if (n == 0) return true;
    out.append(buffer, static_cast<std::size_t>(n));
    if (out.size() > helper_protocol::kMaxRequestBytes) return false;
  }
}

bool WriteAll(int fd, const std::string& bytes) {
  std::size_t done = 0;
  while (done < bytes.size()) {
    const ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return false;
    done += static_cast<std::size_t>(n);
  }
  return true;
}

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
  if (!ReadRequest(input)) {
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
  ChooserAnswer answer;
  if (const auto* message = std::get_if<MessageRequest>(&*request)) {
    qt::RunMessageBox(*message, nullptr, TestDriver());
    answer.ok = true;
  } else {
    answer = qt::RunChooser(std::get<ChooserRequest>(*request), nullptr, TestDriver());
  }
  const bool written = WriteAll(answerFd, helper_protocol::EncodeAnswer(answer));
  ::close(answerFd);
  return written ? 0 : 3;
}
