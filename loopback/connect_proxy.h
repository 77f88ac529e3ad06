// A loopback HTTP proxy for tests and the example: it takes CONNECT requests
// on 127.0.0.1 at an ephemeral port and tunnels only to the targets of its
// route table, each a loopback port, so that a fixed host name such as the
// authority's reaches a loopback server. Any other target is refused; no
// outside address is ever dialled. It may ask for credentials as carriers'
// proxies do: Basic or Digest (407, on the same connection), Negotiate
// beside Basic or alone, or NTLM (offered only: nothing here takes them);
// it may close the connection after each 407 without saying so, and answer
// wrong credentials with 401. It records every request it received, stops
// by itself after `maxConnections` connections or its lifetime.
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

// What the proxy asks of a client before it opens a tunnel: the schemes its
// 407 offers. Basic credentials are taken under Basic and NegotiateOrBasic,
// Digest ones under Digest; Negotiate and NTLM are offered and never taken.
enum class ProxyAuth { None, Basic, Digest, NegotiateOrBasic, Negotiate, Ntlm };

struct ProxyOptions {
  std::map<std::string, int> routes;  // "host:port" of a CONNECT target -> loopback port
  int maxConnections = 8;
  std::chrono::milliseconds lifetime{60'000};
  ProxyAuth auth = ProxyAuth::None;
  std::string userName, password;  // what `auth` accepts
  // The connection ends after each 407, without "Connection: close".
  bool closeAfterChallenge = false;
  // The answer to credentials that are not those asked for (407, or 401 as
  // tinyproxy gives it); the connection ends after a 401.
  int refusalStatus = 407;
  // The answer to a target the route table does not lead to: 403 (not
  // allowed) or, as a proxy that cannot reach the host answers, 503.
  int unroutedStatus = 403;
};

struct ProxiedRequest {
  RequestHead head;   // the CONNECT request as it came
  bool routed = false;
  std::string credentials;  // "user:password" of a Basic Proxy-Authorization; "" when none
  std::string scheme;       // the Proxy-Authorization's scheme ("Basic", "Digest"); "" when none
  bool authenticated = false;  // the credentials were those the proxy asks for
  int connection = 0;          // which of the proxy's connections it came on, from 0
  int status = 0;              // what the proxy answered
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
  void Tunnel(Socket client, int connection);
  bool Authenticated(const RequestHead& head) const;
  std::string Challenges() const;  // the Proxy-Authenticate lines of a 407
  void Record(ProxiedRequest record);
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
