// Plain POSIX pieces of the loopback servers: a listening socket on
// 127.0.0.1, non-blocking connections, and waits that end at a deadline or
// when the server is asked to stop, so that nothing here can hang a test.
#pragma once

#include <atomic>
#include <chrono>
#include <string>
#include <string_view>

namespace mdfe::loopback {

using Clock = std::chrono::steady_clock;

// When a wait gives up: at `deadline`, or as soon as `stop` is set.
struct Limit {
  Clock::time_point deadline;
  const std::atomic<bool>* stop = nullptr;
  bool Over() const { return Clock::now() >= deadline || (stop && stop->load()); }
};

// A socket descriptor, closed when it goes.
class Socket {
public:
  Socket() = default;
  explicit Socket(int fd) noexcept : fd_(fd) {}
  ~Socket();
  Socket(Socket&& other) noexcept;
  Socket& operator=(Socket&& other) noexcept;
  Socket(const Socket&) = delete;
  Socket& operator=(const Socket&) = delete;

  int Fd() const noexcept { return fd_; }
  explicit operator bool() const noexcept { return fd_ >= 0; }

private:
  int fd_ = -1;
};

// Listens on 127.0.0.1 at an ephemeral port. Throws std::runtime_error.
Socket ListenOnLoopback(int backlog = 16);
int PortOf(const Socket& listening);

// The next connection, non-blocking; an empty socket when `limit` is over first.
Socket AcceptUntil(const Socket& listening, const Limit& limit);

// Connects to 127.0.0.1:port; an empty socket when that fails.
Socket ConnectToLoopback(int port, const Limit& limit);

// Waits until fd is readable (or writable); false when `limit` is over first.
bool WaitFor(int fd, bool forWriting, const Limit& limit);

// Plain reads and writes on a non-blocking socket. Read: bytes read, 0 at
// the end of the stream, -1 on error or when `limit` is over.
long ReadSome(int fd, char* buffer, std::size_t size, const Limit& limit);
bool WriteAll(int fd, std::string_view bytes, const Limit& limit);

}  // namespace mdfe::loopback
