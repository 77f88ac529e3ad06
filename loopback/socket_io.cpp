#include "loopback/socket_io.h"

#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <stdexcept>
#include <utility>

namespace mdfe::loopback {

namespace {

// Short enough that a stop request is seen at once, long enough to idle cheaply.
constexpr int kTickMs = 50;

// Port 0 asks the kernel for an ephemeral port, which is how ListenOnLoopback gets one; port and
// address are put in network byte order.
sockaddr_in Loopback(int port) {
  sockaddr_in address{};
  address.sin_family = AF_INET;
  address.sin_port = htons(static_cast<std::uint16_t>(port));
  address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  return address;
}

// Adds O_NONBLOCK to the flags already set rather than replacing them.
void MakeNonBlocking(int fd) { ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) | O_NONBLOCK); }

}  // namespace

Socket::~Socket() {
  if (fd_ >= 0) ::close(fd_);
}

Socket::Socket(Socket&& other) noexcept : fd_(std::exchange(other.fd_, -1)) {}

// The self-move check matters: without it, fd_ would be closed and then taken back from itself as
// a dead descriptor.
Socket& Socket::operator=(Socket&& other) noexcept {
  if (this != &other) {
    if (fd_ >= 0) ::close(fd_);
    fd_ = std::exchange(other.fd_, -1);
  }
  return *this;
}

Socket ListenOnLoopback(int backlog) {
  // Non-blocking, so the accept4 that follows a readable poll in AcceptUntil can never block.
  Socket s(::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0));
  if (!s) throw std::runtime_error("loopback: no socket");
  const sockaddr_in address = Loopback(0);
  if (::bind(s.Fd(), reinterpret_cast<const sockaddr*>(&address), sizeof address) != 0 ||
      ::listen(s.Fd(), backlog) != 0)
    throw std::runtime_error("loopback: cannot listen on 127.0.0.1");
  return s;
}

// Gives -1 when getsockname fails, otherwise the port the kernel chose at bind.
int PortOf(const Socket& listening) {
  sockaddr_in address{};
  socklen_t length = sizeof address;
  if (::getsockname(listening.Fd(), reinterpret_cast<sockaddr*>(&address), &length) != 0) return -1;
  return ntohs(address.sin_port);
}

bool WaitFor(int fd, bool forWriting, const Limit& limit) {
  while (!limit.Over()) {
    // Each poll lasts at most kTickMs; with 120 ms left, the polls last about 50, 50 and then 20
    // ms.
    const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(limit.deadline - Clock::now()).count();
    pollfd p{fd, static_cast<short>(forWriting ? POLLOUT : POLLIN), 0};
    const int rc = ::poll(&p, 1, static_cast<int>(std::clamp<long long>(left, 0, kTickMs)));
    if (rc > 0) return true;
    // A timeout (rc 0) or EINTR loops back to check the limit again; any other poll error ends the
    // wait.
    if (rc < 0 && errno != EINTR) return false;
  }
  return false;
}

Socket AcceptUntil(const Socket& listening, const Limit& limit) {
  while (WaitFor(listening.Fd(), false, limit)) {
    // A failed accept after readiness goes back to waiting instead of returning an empty socket.
    Socket s(::accept4(listening.Fd(), nullptr, nullptr, SOCK_CLOEXEC | SOCK_NONBLOCK));
    if (s) return s;
  }
  return Socket();
}

Socket ConnectToLoopback(int port, const Limit& limit) {
  Socket s(::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0));
  if (!s) return s;
  MakeNonBlocking(s.Fd());
  const sockaddr_in address = Loopback(port);
  if (::connect(s.Fd(), reinterpret_cast<const sockaddr*>(&address), sizeof address) == 0) return s;
  // EINPROGRESS means the connect finishes in the background: writability marks the end, and
  // SO_ERROR then tells whether it succeeded.
  if (errno != EINPROGRESS || !WaitFor(s.Fd(), true, limit)) return Socket();
  int error = 0;
  socklen_t length = sizeof error;
  if (::getsockopt(s.Fd(), SOL_SOCKET, SO_ERROR, &error, &length) != 0 || error != 0) return Socket();
  return s;
}

long ReadSome(int fd, char* buffer, std::size_t size, const Limit& limit) {
  for (;;) {
    const ssize_t n = ::recv(fd, buffer, size, 0);
    // 0 is passed through as the end of the stream.
    if (n >= 0) return static_cast<long>(n);
    if (errno == EINTR) continue;
    // EAGAIN waits for readability and then retries the recv; a lapsed limit or any other error
    // gives -1.
    if ((errno != EAGAIN && errno != EWOULDBLOCK) || !WaitFor(fd, false, limit)) return -1;
  }
}

bool WriteAll(int fd, std::string_view bytes, const Limit& limit) {
  while (!bytes.empty()) {
    // MSG_NOSIGNAL makes a write to a closed peer fail with EPIPE instead of raising SIGPIPE in
    // the process.
    const ssize_t n = ::send(fd, bytes.data(), bytes.size(), MSG_NOSIGNAL);
    if (n > 0) {
      bytes.remove_prefix(static_cast<std::size_t>(n));
      continue;
    }
    if (n < 0 && errno == EINTR) continue;
    if (n < 0 && (errno == EAGAIN || errno == EWOULDBLOCK) && WaitFor(fd, true, limit)) continue;
    // A send that wrote nothing, or any other error, ends the write as a failure.
    return false;
  }
  return true;
}

}  // namespace mdfe::loopback
