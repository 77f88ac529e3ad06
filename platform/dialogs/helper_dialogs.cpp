#include "platform/dialogs/helper_dialogs.h"

#include <signal.h>
#include <spawn.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "platform/dialogs/helper_protocol.h"
#include "platform/files/files.h"

extern char** environ;

namespace mdfe::platform {

namespace {

class SpawnActions {
public:
  SpawnActions() { posix_spawn_file_actions_init(&actions_); }
  ~SpawnActions() { posix_spawn_file_actions_destroy(&actions_); }
  posix_spawn_file_actions_t* Get() { return &actions_; }

private:
  posix_spawn_file_actions_t actions_;
};

class SpawnAttributes {
public:
  SpawnAttributes() { posix_spawnattr_init(&attr_); }
  ~SpawnAttributes() { posix_spawnattr_destroy(&attr_); }
  posix_spawnattr_t* Get() { return &attr_; }

private:
  posix_spawnattr_t attr_;
};

bool SendAll(int fd, const std::string& bytes) {
  std::size_t done = 0;
  while (done < bytes.size()) {
    // MSG_NOSIGNAL: a helper that died early must not kill the host with SIGPIPE.
    const ssize_t n = ::send(fd, bytes.data() + done, bytes.size() - done, MSG_NOSIGNAL);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return false;
    done += static_cast<std::size_t>(n);
  }
  return true;
}

// An answer is a few bytes.
constexpr std::size_t kMaxAnswerBytes = 1u << 20;

}  // namespace

HelperDialogPort::HelperDialogPort(std::filesystem::path helper) : helper_(std::move(helper)) {}

std::optional<std::string> HelperDialogPort::Run(const std::filesystem::path& program, const std::string& input) {
  // One socket serves as the child's standard input and output: the request is
  // sent, the sending side shut down (end of input), and the answer read back.
  int pair[2];
  if (::socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, pair) != 0) return std::nullopt;
  UniqueFd mine(pair[0]), theirs(pair[1]);

  SpawnActions actions;
  posix_spawn_file_actions_adddup2(actions.Get(), theirs.Get(), STDIN_FILENO);
  posix_spawn_file_actions_adddup2(actions.Get(), theirs.Get(), STDOUT_FILENO);
  // Descriptors of the host that lack close-on-exec stay with the host.
  posix_spawn_file_actions_addclosefrom_np(actions.Get(), STDERR_FILENO + 1);

  // The helper starts with default signal handling and no blocked signals,
  // whatever the host set up for itself.
  SpawnAttributes attributes;
  sigset_t none, all;
  sigemptyset(&none);
  sigfillset(&all);
  posix_spawnattr_setsigmask(attributes.Get(), &none);
  posix_spawnattr_setsigdefault(attributes.Get(), &all);
  posix_spawnattr_setflags(attributes.Get(), POSIX_SPAWN_SETSIGMASK | POSIX_SPAWN_SETSIGDEF);

  std::string path = program.string();
  char* argv[] = {path.data(), nullptr};
  pid_t pid = -1;
  if (posix_spawn(&pid, path.c_str(), actions.Get(), attributes.Get(), argv, environ) != 0) return std::nullopt;
  theirs.Reset();

  const bool sent = SendAll(mine.Get(), input);
  ::shutdown(mine.Get(), SHUT_WR);
  std::string output;
  const bool received = sent && ReadAll(mine.Get(), kMaxAnswerBytes, output) == 0;
  mine.Reset();  // a helper still writing gets EPIPE and ends

  int status = 0;
  pid_t waited;
  do {
    waited = ::waitpid(pid, &status, 0);
  } while (waited < 0 && errno == EINTR);
  // A host that ignores SIGCHLD has its children reaped for it (ECHILD): the
  // answer itself then tells whether the helper finished its work.
  const bool exitedWell = waited < 0 ? errno == ECHILD : WIFEXITED(status) && WEXITSTATUS(status) == 0;
  if (!received || !exitedWell) return std::nullopt;
  return output;
}

void HelperDialogPort::ShowMessage(const MessageRequest& request) {
  MessageRequest filled = request;
  if (filled.caption.empty()) filled.caption = DefaultCaption();
  const auto output = Run(helper_, helper_protocol::EncodeRequest(filled));
  if (!output || !helper_protocol::DecodeAnswer(*output)) fallback_.ShowMessage(filled);
}

ChooserAnswer HelperDialogPort::Choose(const ChooserRequest& request) {
  const auto output = Run(helper_, helper_protocol::EncodeRequest(request));
  if (output) {
    const auto answer = helper_protocol::DecodeAnswer(*output);
    if (answer && answer->row >= -1 && answer->row < static_cast<long long>(request.rows.size())) return *answer;
  }
  return fallback_.Choose(request);
}

}  // namespace mdfe::platform
