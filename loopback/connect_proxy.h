// A loopback HTTP proxy for tests and the example: it takes CONNECT requests
// on 127.0.0.1 at an ephemeral port and tunnels only to the targets of its
// route table, each a loopback port, so that a fixed host name such as the
// authority's reaches a loopback server. Any other target is refused; no
// outside address is ever dialled. It may ask for Basic or Digest
// credentials (407, on the same connection), as carriers' proxies do. It
// records every request it received, stops by itself after `maxConnections`
// connections or its lifetime.
#pragma once

#include <atomic>
#include <chrono>
#include <map>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "loopback/http_message.h"
#include "loopback/socket_io.h"

namespace mdfe::loopback {

// What the proxy asks of a client before it opens a tunnel.
enum class ProxyAuth { None, Basic, Digest };

struct ProxyOptions {
  std::map<std::string, int> routes;  // "host:port" of a CONNECT target -> loopback port
  int maxConnections = 8;
  std::chrono::milliseconds lifetime{60'000};
  ProxyAuth auth = ProxyAuth::None;
  std::string userName, password;  // what `auth` accepts
};

struct ProxiedRequest {
  RequestHead head;   // the CONNECT request as it came
  bool routed = false;
  std::string credentials;  // "user:password" of a Basic Proxy-Authorization; "" when none
  std::string scheme;       // the Proxy-Authorization's scheme ("Basic", "Digest"); "" when none
  bool authenticated = false;  // the credentials were those the proxy asks for
};

class ConnectProxy {
public:
  explicit ConnectProxy(ProxyOptions options);  // throws std::runtime_error when it cannot listen
  ~ConnectProxy();
  ConnectProxy(const ConnectProxy&) = delete;
  ConnectProxy& operator=(const ConnectProxy&) = delete;

  int Port() const { return port_; }
  std::vector<ProxiedRequest> Received() const;
  void Stop();
  void Wait();

private:
  void Serve();
  void Tunnel(Socket client);
  bool Authenticated(const RequestHead& head) const;
  void Relay(const Socket& client, const Socket& server, const Limit& limit);

  ProxyOptions options_;
  std::string nonce_;  // of the Digest challenge, one for the proxy's life
  Socket listening_;
  int port_ = 0;
  Clock::time_point deadline_;
  std::atomic<bool> stop_{false};
  mutable std::mutex mutex_;
  std::vector<ProxiedRequest> received_;
  std::thread thread_;
};

}  // namespace mdfe::loopback
