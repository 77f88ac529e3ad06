/*
 * Runs a loopback CONNECT proxy on its own thread. The constructor makes a Digest nonce, listens,
 * fixes the deadline and starts Serve. Serve takes one connection at a time and hands it to
 * Tunnel. Tunnel reads request heads, answers with challenges until credentials pass, then dials
 * the routed loopback port and hands both sockets to Relay. Each answered request is appended
 * under `mutex_` for Received. Stop sets the atomic flag that every Limit reads, Wait joins, and
 * the destructor does both.
 */
#include "loopback/connect_proxy.h"

#include <poll.h>
#include <sys/socket.h>

#include <cerrno>
#include <random>

#include "loopback/digest_auth.h"

namespace mdfe::loopback {

namespace {

// Caps one connection. Tunnel's limit is the earlier of this and the proxy's own deadline.
constexpr std::chrono::seconds kConnectionTime{30};

// Shared by the Basic and Digest challenges and by the Digest check, so what a client answers is
// checked against the realm it was offered.
constexpr std::string_view kRealm = "loopback";

// Copies what is waiting on `from` to `to`; false when `from` has ended or failed.
bool Forward(int from, int to, const Limit& limit) {
  // MSG_DONTWAIT keeps a wakeup on POLLHUP or POLLERR from blocking Relay.
  char buffer[16384];
  const ssize_t n = ::recv(from, buffer, sizeof buffer, MSG_DONTWAIT);
  // Zero means the peer has closed, so the relay ends. EAGAIN, EWOULDBLOCK or EINTR only means
  // nothing is ready yet, and any other error ends it.
  if (n <= 0) return n < 0 && (errno == EAGAIN || errno == EWOULDBLOCK || errno == EINTR);
  return WriteAll(to, std::string_view(buffer, static_cast<std::size_t>(n)), limit);
}

}  // namespace

ConnectProxy::ConnectProxy(ProxyOptions options) : options_(std::move(options)) {
  // The nonce is four draws written as decimal text. It is fixed for the proxy's life, so a Digest
  // answer to the first challenge still holds on later requests.
  std::random_device random;
  for (int i = 0; i < 4; ++i) nonce_ += std::to_string(random());
  listening_ = ListenOnLoopback();
  port_ = PortOf(listening_);
  deadline_ = Clock::now() + options_.lifetime;
  // Started last because Serve reads `listening_` and `deadline_`.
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
  // Counts connections, not requests. Each is served to its end before the next accept.
  for (int served = 0; served < options_.maxConnections; ++served) {
    Socket client = AcceptUntil(listening_, limit);
    if (!client) break;
    Tunnel(std::move(client), served);
  }
  // Closing the listener refuses any later client at once.
  listening_ = Socket();
}

bool ConnectProxy::Authenticated(const RequestHead& head) const {
  const std::string value = head.Header("Proxy-Authorization");
  // Under NegotiateOrBasic only Basic can pass. For user "a" and password "b" the decoded
  // credential must be exactly "a:b".
  switch (options_.auth) {
    case ProxyAuth::None: return true;
    case ProxyAuth::Basic:
    case ProxyAuth::NegotiateOrBasic:
      return DecodeBasicCredentials(value) == options_.userName + ":" + options_.password;
    case ProxyAuth::Digest:
      return DigestAnswers(value, head.method, kRealm, nonce_, options_.userName, options_.password);
    case ProxyAuth::Negotiate:
    case ProxyAuth::Ntlm: return false;
  }
  return false;
}

std::string ConnectProxy::Challenges() const {
  const std::string basic = "Proxy-Authenticate: Basic realm=\"" + std::string(kRealm) + "\"\r\n";
  switch (options_.auth) {
    case ProxyAuth::None: return "";
    case ProxyAuth::Basic: return basic;
    case ProxyAuth::Digest: return "Proxy-Authenticate: " + DigestChallenge(kRealm, nonce_) + "\r\n";
    // Negotiate is listed before Basic, in the order the client is offered them.
    case ProxyAuth::NegotiateOrBasic: return "Proxy-Authenticate: Negotiate\r\n" + basic;
    case ProxyAuth::Negotiate: return "Proxy-Authenticate: Negotiate\r\n";
    case ProxyAuth::Ntlm: return "Proxy-Authenticate: NTLM\r\n";
  }
  return "";
}

void ConnectProxy::Record(ProxiedRequest record) {
  const std::lock_guard<std::mutex> lock(mutex_);
  received_.push_back(std::move(record));
}

void ConnectProxy::Tunnel(Socket client, int connection) {
  const Limit limit{std::min(deadline_, Clock::now() + kConnectionTime), &stop_};
  std::string data;
  char buffer[4096];
  // Requests on this connection until one opens the tunnel: a client asked
  // for credentials answers on the same connection.
  for (int asked = 0;; ++asked) {
    std::size_t headEnd = std::string::npos;
    while ((headEnd = data.find("\r\n\r\n")) == std::string::npos) {
      // A head still unfinished beyond kMaxHeadSize ends the connection without an answer.
      if (data.size() > kMaxHeadSize) return;
      const long n = ReadSome(client.Fd(), buffer, sizeof buffer, limit);
      if (n <= 0) return;
      data.append(buffer, static_cast<std::size_t>(n));
    }
    std::optional<RequestHead> head = ParseRequestHead(std::string_view(data).substr(0, headEnd));
    if (!head) return;
    data.erase(0, headEnd + 4);  // what follows belongs to the tunnel, or is the next request

    ProxiedRequest record;
    record.head = *head;
    record.connection = connection;
    const std::string authorization = head->Header("Proxy-Authorization");
    record.credentials = DecodeBasicCredentials(authorization);
    record.scheme = authorization.substr(0, authorization.find(' '));
    // Stays false under None, although Authenticated passes every request there.
    record.authenticated = options_.auth != ProxyAuth::None && Authenticated(*head);
    if (!Authenticated(*head)) {
      // 401 is sent only when credentials were sent and the options ask for it. A request without
      // Proxy-Authorization still gets 407.
      if (!authorization.empty() && options_.refusalStatus == 401) {
        record.status = 401;
        Record(record);
        WriteAll(client.Fd(), "HTTP/1.1 401 Unauthorized\r\nContent-Length: 0\r\nConnection: close\r\n\r\n", limit);
        return;
      }
      record.status = 407;
      Record(record);
      // A client that keeps failing is let go after a few tries.
      const bool last = asked >= 3;
      // With `asked` counting from 0, the fourth 407 carries "Connection: close" and ends the
      // connection.
      if (!WriteAll(client.Fd(),
                    "HTTP/1.1 407 Proxy Authentication Required\r\n" + Challenges() + "Content-Length: 0\r\n" +
                        (last ? "Connection: close\r\n" : "") + "\r\n",
                    limit) ||
          last || options_.closeAfterChallenge)
        return;
      continue;
    }

    // The lookup is by exact target text, such as "host:443".
    const auto route = options_.routes.find(head->target);
    Socket server;
    // Only CONNECT is tunnelled. Any other method gets `unroutedStatus`, even with a route.
    if (head->method == "CONNECT" && route != options_.routes.end()) server = ConnectToLoopback(route->second, limit);
    record.routed = static_cast<bool>(server);
    record.status = server ? 200 : options_.unroutedStatus;
    Record(record);
    if (!server) {
      // Every status other than 503 is given the reason "Forbidden".
      const std::string reason = options_.unroutedStatus == 503 ? "Service Unavailable" : "Forbidden";
      WriteAll(client.Fd(),
               "HTTP/1.1 " + std::to_string(options_.unroutedStatus) + " " + reason +
                   "\r\nContent-Length: 0\r\nConnection: close\r\n\r\n",
               limit);
      return;
    }
    if (!WriteAll(client.Fd(), "HTTP/1.1 200 Connection established\r\n\r\n", limit)) return;
    // Bytes that came after the head are sent to the server before relaying starts.
    if (!data.empty() && !WriteAll(server.Fd(), data, limit)) return;
    Relay(client, server, limit);
    return;
  }
}

void ConnectProxy::Relay(const Socket& client, const Socket& server, const Limit& limit) {
  while (!limit.Over()) {
    pollfd fds[2] = {{client.Fd(), POLLIN, 0}, {server.Fd(), POLLIN, 0}};
    // The 50 ms poll timeout means the stop flag and deadline are checked at least that often.
    if (::poll(fds, 2, 50) < 0 && errno != EINTR) return;
    if ((fds[0].revents & (POLLIN | POLLHUP | POLLERR)) && !Forward(client.Fd(), server.Fd(), limit)) return;
    if ((fds[1].revents & (POLLIN | POLLHUP | POLLERR)) && !Forward(server.Fd(), client.Fd(), limit)) return;
  }
}

}  // namespace mdfe::loopback
