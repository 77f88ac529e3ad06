// A loopback HTTPS server for tests, the example and the benchmark: it
// listens on 127.0.0.1 at an ephemeral port, asks every client for its
// certificate in the handshake or after the request (and, when given roots,
// accepts only one that chains to them, as an authorizer that trusts only
// the ICP-Brasil root does), answers each request as its responder says, and
// records what it received. It serves at most `maxRequests` requests and
// stops by itself when they are done or its lifetime is over, whichever
// comes first.
#pragma once

#include <atomic>
#include <chrono>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "loopback/http_message.h"
#include "loopback/socket_io.h"

namespace mdfe::loopback {

struct ReceivedRequest {
  RequestHead head;
  std::string body;
  std::string clientCertificateDer;            // "" when the client sent none
  std::vector<std::string> clientChainDer;     // what the client sent after its certificate
  std::string protocol;                        // "TLSv1.2", "TLSv1.3"
};

// How the answer leaves the server.
enum class Ending {
  Complete,     // Content-Length, the whole body, then a clean close
  NoLength,     // no Content-Length: the body ends where the connection does
  CloseMidway,  // Content-Length of the whole body, half of it, then a close
  Stall,        // nothing at all until the client goes away
};

struct Answer {
  int status = 200;
  std::string reason = "OK";
  std::vector<HeaderField> headers;  // besides Content-Length and Connection
  std::string body;
  Ending ending = Ending::Complete;
};

// The TLS versions the server speaks.
enum class TlsVersions { Both, Only12, Only13 };

struct ServerOptions {
  std::string certificatePem;  // the server's certificate, then any chain
  std::string keyPem;
  bool requireClientCertificate = true;  // the handshake fails without one; false: none is asked for
  // The certificate is asked for only once the request has come, by a
  // renegotiation, as a server does for a path that requires it (TLS 1.2
  // only: `versions` must be Only12); the handshake asks for none.
  bool askClientCertificateAfterRequest = false;
  // PEM roots: a client certificate that does not chain to one of them (with
  // the chain the client sends) is refused with OpenSSL's alert. Empty: every
  // certificate is taken, and recorded for the tests to judge.
  std::string trustedClientRootsPem;
  TlsVersions versions = TlsVersions::Both;
  int maxRequests = 8;
  std::chrono::milliseconds lifetime{60'000};
};

class HttpsServer {
public:
  using Responder = std::function<Answer(const ReceivedRequest&)>;

  // Starts serving at once. Throws std::runtime_error for an unusable
  // certificate or key, or when it cannot listen.
  HttpsServer(ServerOptions options, Responder responder);
  ~HttpsServer();  // stops and waits for the serving thread
  HttpsServer(const HttpsServer&) = delete;
  HttpsServer& operator=(const HttpsServer&) = delete;

  int Port() const { return port_; }
  std::vector<ReceivedRequest> Received() const;
  // Handshakes that failed (no client certificate, a client that gave up).
  int FailedHandshakes() const { return failedHandshakes_.load(); }
  void Stop();
  // Blocks until the server has stopped by itself (requests or lifetime used up).
  void Wait();

private:
  struct Tls;
  void Serve();
  void ServeConnection(Socket connection);

  ServerOptions options_;
  Responder responder_;
  std::unique_ptr<Tls> tls_;
  Socket listening_;
  int port_ = 0;
  Clock::time_point deadline_;
  std::atomic<bool> stop_{false};
  std::atomic<int> failedHandshakes_{0};
  mutable std::mutex mutex_;
  std::vector<ReceivedRequest> received_;
  std::thread thread_;
};

}  // namespace mdfe::loopback
