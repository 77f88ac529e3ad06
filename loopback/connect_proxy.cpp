#include "loopback/connect_proxy.h"

#include <poll.h>
#include <cerrno>
#include <sys/socket.h>

namespace mdfe::loopback {

namespace {

constexpr std::chrono::seconds kConnectionTime{30};

// Copies what is waiting on `from` to `to`; false when `from` has ended or failed.
bool Relay(int from, int to, const Limit& limit) {
  char buffer[16384];
  const ssize_t n = ::recv(from, buffer, sizeof buffer, MSG_DONTWAIT);
  if (n <= 0) return n < 0 && (errno == EAGAIN || errno == EWOULDBLOCK || errno == EINTR);
  return WriteAll(to, std::string_view(buffer, static_cast<std::size_t>(n)), limit);
}

}  // namespace

ConnectProxy::ConnectProxy(ProxyOptions options) : options_(std::move(options)) {
  listening_ = ListenOnLoopback();
  port_ = PortOf(listening_);
  deadline_ = Clock::now() + options_.lifetime;
  thread_ = std::thread([this] { Serve(); });
}

ConnectProxy::~ConnectProxy() {
  Stop();
  Wait();
}

void ConnectProxy::Stop() { stop_ = true; }

void ConnectProxy::Wait() {
  if (thread_.joinable()) thread_.join();
}

std::vector<ProxiedRequest> ConnectProxy::Received() const {
  const std::lock_guard<std::mutex> lock(mutex_);
  return received_;
}

void ConnectProxy::Serve() {
  const Limit limit{deadline_, &stop_};
  for (int served = 0; served < options_.maxConnections; ++served) {
    Socket client = AcceptUntil(listening_, limit);
    if (!client) break;
    Tunnel(std::move(client));
  }
  listening_ = Socket();
}

void ConnectProxy::Tunnel(Socket client) {
  const Limit limit{std::min(deadline_, Clock::now() + kConnectionTime), &stop_};
  std::string data;
  char buffer[4096];
  std::size_t headEnd = std::string::npos;
  while ((headEnd = data.find("\r\n\r\n")) == std::string::npos) {
    if (data.size() > kMaxHeadSize) return;
    const long n = ReadSome(client.Fd(), buffer, sizeof buffer, limit);
    if (n <= 0) return;
    data.append(buffer, static_cast<std::size_t>(n));
  }
  std::optional<RequestHead> head = ParseRequestHead(std::string_view(data).substr(0, headEnd));
  if (!head) return;

  ProxiedRequest record;
  record.head = *head;
  record.credentials = DecodeBasicCredentials(head->Header("Proxy-Authorization"));
  const auto route = options_.routes.find(head->target);
  Socket server;
  if (head->method == "CONNECT" && route != options_.routes.end()) server = ConnectToLoopback(route->second, limit);
  record.routed = static_cast<bool>(server);
  {
    const std::lock_guard<std::mutex> lock(mutex_);
    received_.push_back(record);
  }
  if (!server) {
    WriteAll(client.Fd(), "HTTP/1.1 403 Forbidden\r\nContent-Length: 0\r\nConnection: close\r\n\r\n", limit);
    return;
  }
  if (!WriteAll(client.Fd(), "HTTP/1.1 200 Connection established\r\n\r\n", limit)) return;
  // Bytes the client sent behind its CONNECT head belong to the tunnel.
  if (data.size() > headEnd + 4 && !WriteAll(server.Fd(), std::string_view(data).substr(headEnd + 4), limit)) return;

  while (!limit.Over()) {
    pollfd fds[2] = {{client.Fd(), POLLIN, 0}, {server.Fd(), POLLIN, 0}};
    if (::poll(fds, 2, 50) < 0 && errno != EINTR) return;
    if ((fds[0].revents & (POLLIN | POLLHUP | POLLERR)) && !Relay(client.Fd(), server.Fd(), limit)) return;
    if ((fds[1].revents & (POLLIN | POLLHUP | POLLERR)) && !Relay(server.Fd(), client.Fd(), limit)) return;
  }
}

}  // namespace mdfe::loopback
