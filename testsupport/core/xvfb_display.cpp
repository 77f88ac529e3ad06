/*
 * Starts Xvfb as a child with -displayfd pointing at a pipe, reads the display number Xvfb writes
 * there once it serves, and keeps ":N" as the display name. If the spawn fails or no number
 * arrives, the constructor throws, first stopping any child it started. The destructor sends
 * SIGTERM and waits for the child to end.
 */
#include "testsupport/core/xvfb_display.h"

#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <fcntl.h>

#include <cerrno>
#include <cstring>
#include <stdexcept>
#include <vector>

extern char** environ;

namespace mdfe::testcore {

namespace {

// This limit applies to each wait for a byte, not to the whole start-up.
constexpr int kStartMilliseconds = 20000;

// A pid of -1 means there is nothing to stop. The wait is retried only on EINTR, so the child is
// reaped and does not remain as a zombie.
void Stop(pid_t pid) {
  if (pid <= 0) return;
  ::kill(pid, SIGTERM);
  int status = 0;
  while (::waitpid(pid, &status, 0) < 0 && errno == EINTR) {
  }
}

}  // namespace

XvfbDisplay::XvfbDisplay(int width, int height) {
  int fds[2];
  if (::pipe(fds) != 0) throw std::runtime_error(std::string("Xvfb: no pipe: ") + std::strerror(errno));
  // The read end stays here; the write end goes to Xvfb, which writes its
  // display number there once it accepts clients.
  ::fcntl(fds[0], F_SETFD, FD_CLOEXEC);
  // The write end is left without FD_CLOEXEC, so the same descriptor number is open in Xvfb; the
  // number is passed as an argument.
  const std::string fd = std::to_string(fds[1]);
  // For example 1024 and 768 give "1024x768x24", a screen with a depth of 24.
  const std::string screen = std::to_string(width) + "x" + std::to_string(height) + "x24";
  std::vector<std::string> args = {"Xvfb", "-displayfd", fd, "-screen", "0", screen, "-nolisten", "tcp", "-noreset"};
  std::vector<char*> argv;
  // posix_spawnp takes mutable char pointers; args must stay alive until the spawn returns.
  for (std::string& arg : args) argv.push_back(arg.data());
  argv.push_back(nullptr);
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  // Xvfb's output and messages go to /dev/null rather than into the test's output.
  posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
  posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
  // posix_spawnp returns the error number itself rather than setting errno, and it looks Xvfb up
  // in PATH.
  const int spawned = ::posix_spawnp(&pid_, "Xvfb", &actions, nullptr, argv.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  ::close(fds[1]);
  if (spawned != 0) {
    ::close(fds[0]);
    pid_ = -1;
    throw std::runtime_error(std::string("Xvfb cannot start: ") + std::strerror(spawned));
  }
  std::string number;
  // The parent's write end is already closed, so if Xvfb ends without writing, read returns 0 and
  // the loop stops instead of waiting.
  for (;;) {
    pollfd watched{fds[0], POLLIN, 0};
    // A timeout or a poll error ends the loop with whatever digits have arrived, possibly none.
    if (::poll(&watched, 1, kStartMilliseconds) <= 0) break;
    char c = 0;
    const ssize_t got = ::read(fds[0], &c, 1);
    if (got < 0 && errno == EINTR) continue;
    if (got <= 0 || c == '\n') break;
    number += c;
  }
  ::close(fds[0]);
  if (number.empty()) {
    Stop(pid_);
    pid_ = -1;
    throw std::runtime_error("Xvfb did not say its display");
  }
  // For example, "99" read from the pipe gives ":99".
  name_ = ":" + number;
}

XvfbDisplay::~XvfbDisplay() { Stop(pid_); }

}  // namespace mdfe::testcore
