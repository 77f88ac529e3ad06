#include "testsupport/core/process.h"

#include <errno.h>
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <string.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <stdexcept>
#include <utility>

extern char** environ;

namespace mdfe::testcore {

namespace {

// A descriptor closed when it goes away, unless it was closed before.
class Fd {
public:
  Fd() = default;
  explicit Fd(int fd) : fd_(fd) {}
  ~Fd() { Close(); }
  Fd(Fd&& other) noexcept : fd_(std::exchange(other.fd_, -1)) {}
  Fd& operator=(Fd&& other) noexcept {
    if (this != &other) {
      Close();
      fd_ = std::exchange(other.fd_, -1);
    }
    return *this;
  }
  int Get() const { return fd_; }
  bool Open() const { return fd_ >= 0; }
  void Close() {
    if (fd_ >= 0) ::close(fd_);  // close is not retried on EINTR: on Linux the descriptor is gone either way
    fd_ = -1;
  }

private:
  int fd_ = -1;
};

struct Pipe {
  Fd read, write;
};

Pipe MakePipe() {
  int fds[2];
  if (::pipe2(fds, O_CLOEXEC) != 0) throw std::runtime_error(std::string("cannot make a pipe: ") + ::strerror(errno));
  Pipe p;
  p.read = Fd(fds[0]);
  p.write = Fd(fds[1]);
  return p;
}

void NonBlocking(const Fd& fd) { ::fcntl(fd.Get(), F_SETFL, ::fcntl(fd.Get(), F_GETFL) | O_NONBLOCK); }

std::string CommandLine(const std::vector<std::string>& argv) {
  std::string line;
  for (const std::string& a : argv) {
    if (!line.empty()) line += ' ';
    const bool plain = !a.empty() && a.find_first_of(" \t\n'\"") == std::string::npos;
    line += plain ? a : "'" + a + "'";
  }
  return line;
}

// Everything readable now, appended to `into`; closes `fd` at its end.
void Drain(Fd& fd, std::string& into) {
  char buffer[65536];
  for (;;) {
    const ssize_t n = ::read(fd.Get(), buffer, sizeof buffer);
    if (n > 0) {
      into.append(buffer, static_cast<std::size_t>(n));
      continue;
    }
    if (n < 0 && errno == EINTR) continue;
    if (n < 0 && (errno == EAGAIN || errno == EWOULDBLOCK)) return;
    fd.Close();  // end of file, or an error that ends the stream all the same
    return;
  }
}

// Writes what the pipe takes now; closes `fd` when all is written or the
// reader has gone (EPIPE, with SIGPIPE blocked by the caller).
void Feed(Fd& fd, const std::string& input, std::size_t& written, bool& brokenPipe) {
  while (written < input.size()) {
    const ssize_t n = ::write(fd.Get(), input.data() + written, input.size() - written);
    if (n > 0) {
      written += static_cast<std::size_t>(n);
      continue;
    }
    if (n < 0 && errno == EINTR) continue;
    if (n < 0 && (errno == EAGAIN || errno == EWOULDBLOCK)) return;
    if (n < 0 && errno == EPIPE) brokenPipe = true;
    break;
  }
  fd.Close();
}

// True once the child has been reaped into `status`.
bool Reap(pid_t pid, int& status, bool wait) {
  for (;;) {
    const pid_t r = ::waitpid(pid, &status, wait ? 0 : WNOHANG);
    if (r == pid) return true;
    if (r == 0) return false;
    if (errno == EINTR) continue;
    return false;  // ECHILD: someone else reaped it; the caller gives up after the time limit
  }
}

// SIGPIPE blocked on this thread while the input is written, so that a
// program that stops reading ends its input instead of killing the test; a
// SIGPIPE we caused is taken off the pending set before the mask goes back.
class SigpipeBlock {
public:
  SigpipeBlock() {
    sigemptyset(&pipe_);
    sigaddset(&pipe_, SIGPIPE);
    sigset_t pending;
    sigpending(&pending);
    wasPending_ = sigismember(&pending, SIGPIPE) == 1;
    pthread_sigmask(SIG_BLOCK, &pipe_, &old_);
  }
  ~SigpipeBlock() {
    if (caused && !wasPending_) {
      const timespec zero{};
      while (sigtimedwait(&pipe_, nullptr, &zero) < 0 && errno == EINTR) {
      }
    }
    pthread_sigmask(SIG_SETMASK, &old_, nullptr);
  }
  SigpipeBlock(const SigpipeBlock&) = delete;
  SigpipeBlock& operator=(const SigpipeBlock&) = delete;
  bool caused = false;

private:
  sigset_t pipe_, old_;
  bool wasPending_ = false;
};

class SpawnSetup {
public:
  SpawnSetup() {
    posix_spawn_file_actions_init(&actions);
    posix_spawnattr_init(&attributes);
  }
  ~SpawnSetup() {
    posix_spawn_file_actions_destroy(&actions);
    posix_spawnattr_destroy(&attributes);
  }
  SpawnSetup(const SpawnSetup&) = delete;
  SpawnSetup& operator=(const SpawnSetup&) = delete;
  posix_spawn_file_actions_t actions;
  posix_spawnattr_t attributes;
};

int MillisecondsUntil(std::chrono::steady_clock::time_point deadline) {
  const auto left = std::chrono::ceil<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now()).count();
  return static_cast<int>(std::clamp<long long>(left, 0, 1 << 30));
}

}  // namespace

std::string ProcessResult::Ending() const {
  if (!started) return "could not start: " + startError;
  if (timedOut) return "killed after its time limit";
  if (signal != 0) return "killed by signal " + std::to_string(signal) + " (" + ::strsignal(signal) + ")";
  if (exitStatus) return "exited with status " + std::to_string(*exitStatus);
  return "ended in an unknown way";
}

std::string ProcessResult::Describe() const {
  std::string text = command + ": " + Ending();
  const std::string& said = errors.empty() ? output : errors;
  if (!said.empty()) text += "\n" + said;
  return text;
}

ProcessResult RunProcess(const std::vector<std::string>& argv, const ProcessOptions& options) {
  if (argv.empty()) throw std::invalid_argument("RunProcess: no program");
  ProcessResult result;
  result.command = CommandLine(argv);

  std::vector<char*> args;
  for (const std::string& a : argv) args.push_back(const_cast<char*>(a.c_str()));
  args.push_back(nullptr);
  std::vector<char*> env;
  if (options.environment) {
    for (const std::string& e : *options.environment) env.push_back(const_cast<char*>(e.c_str()));
    env.push_back(nullptr);
  }

  Pipe out = MakePipe();
  Pipe err = options.errorsToOutput ? Pipe() : MakePipe();
  Pipe in = options.input.empty() ? Pipe() : MakePipe();

  SpawnSetup setup;
  if (in.read.Open())
    posix_spawn_file_actions_adddup2(&setup.actions, in.read.Get(), STDIN_FILENO);
  else
    posix_spawn_file_actions_addopen(&setup.actions, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
  posix_spawn_file_actions_adddup2(&setup.actions, out.write.Get(), STDOUT_FILENO);
  posix_spawn_file_actions_adddup2(&setup.actions, options.errorsToOutput ? out.write.Get() : err.write.Get(),
                                   STDERR_FILENO);
  posix_spawn_file_actions_addclosefrom_np(&setup.actions, STDERR_FILENO + 1);
  // The program starts with no blocked and no ignored signals, whatever this
  // process has set, and leads a process group of its own so that the time
  // limit reaches whatever it started.
  sigset_t none, all;
  sigemptyset(&none);
  sigfillset(&all);
  posix_spawnattr_setsigmask(&setup.attributes, &none);
  posix_spawnattr_setsigdefault(&setup.attributes, &all);
  posix_spawnattr_setpgroup(&setup.attributes, 0);
  posix_spawnattr_setflags(&setup.attributes, POSIX_SPAWN_SETSIGMASK | POSIX_SPAWN_SETSIGDEF | POSIX_SPAWN_SETPGROUP);

  pid_t pid = -1;
  const int spawned =
      posix_spawnp(&pid, args[0], &setup.actions, &setup.attributes, args.data(), options.environment ? env.data() : environ);
  in.read.Close();
  out.write.Close();
  err.write.Close();
  if (spawned != 0) {
    result.startError = ::strerror(spawned);
    return result;
  }
  result.started = true;

  Fd outFd = std::move(out.read), errFd = std::move(err.read), inFd = std::move(in.write);
  for (const Fd* fd : {&outFd, &errFd, &inFd})
    if (fd->Open()) NonBlocking(*fd);
  // Readable when the child has ended, so the loop needs no polling; absent
  // on old kernels, where the loop looks again every few milliseconds.
  Fd exitFd(static_cast<int>(::syscall(SYS_pidfd_open, pid, 0)));

  SigpipeBlock sigpipe;
  std::size_t written = 0;
  int status = 0;
  bool reaped = false;
  const auto deadline = std::chrono::steady_clock::now() + options.timeLimit;
  for (;;) {
    if (!reaped) reaped = Reap(pid, status, false);
    if (reaped) inFd.Close();
    if (reaped && !outFd.Open() && !errFd.Open()) break;
    if (std::chrono::steady_clock::now() >= deadline) {
      result.timedOut = true;
      ::kill(-pid, SIGKILL);
      if (!reaped) Reap(pid, status, true);
      break;  // what the killed group left in the pipes is not waited for
    }

    pollfd fds[4];
    nfds_t count = 0;
    const auto watch = [&](const Fd& fd, short events) {
      if (fd.Open()) fds[count++] = pollfd{fd.Get(), events, 0};
    };
    watch(outFd, POLLIN);
    watch(errFd, POLLIN);
    watch(inFd, POLLOUT);
    if (!reaped) watch(exitFd, POLLIN);
    int timeout = MillisecondsUntil(deadline);
    if (!reaped && !exitFd.Open()) timeout = std::min(timeout, 10);
    if (::poll(fds, count, timeout) < 0) {
      if (errno == EINTR) continue;
      const int error = errno;
      ::kill(-pid, SIGKILL);  // nothing is left running behind the exception
      if (!reaped) Reap(pid, status, true);
      throw std::runtime_error(std::string("poll failed: ") + ::strerror(error));
    }
    if (outFd.Open()) Drain(outFd, result.output);
    if (errFd.Open()) Drain(errFd, result.errors);
    if (inFd.Open()) Feed(inFd, options.input, written, sigpipe.caused);
  }
  if (WIFEXITED(status)) result.exitStatus = WEXITSTATUS(status);
  if (WIFSIGNALED(status)) result.signal = WTERMSIG(status);
  return result;
}

}  // namespace mdfe::testcore
