// One HTTPS POST, the way the transmission library's transport needs it:
// HTTP/1.1 over TLS 1.2 or later, no redirects, no "Expect:" header, bounded
// in time and in the size of the reply, with a store row as the TLS client
// certificate. The server's chain is always checked against the system's
// trust store plus the PEM files of the user's trust folder; the caller may
// waive the host-name and date checks, never the chain.
#pragma once

#include <chrono>
#include <cstddef>
#include <filesystem>
#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "xmlsig/crypto/private_key.h"

namespace mdfe::platform {

// A certificate-store row as the TLS client certificate. The key is the
// row's own key operation; it stays in memory and never reaches a file.
struct HttpsClientIdentity {
  sv::Octets certificate;          // DER
  std::vector<sv::Octets> chain;   // DER, sent after the certificate
  std::shared_ptr<const sv::TSvPrivateKeyOperation> key;
};

// An HTTP proxy reached with CONNECT. The user name and password go to the
// proxy only, never to the server.
struct HttpsProxy {
  std::string address;  // host:port
  std::string userName;
  std::string password;  // empty: none is sent
};

struct HttpsLimits {
  std::chrono::milliseconds connectTimeout{30'000};
  std::chrono::milliseconds totalTimeout{120'000};
  std::size_t maxReplyBytes = std::size_t{16} << 20;
};

struct HttpsRequest {
  std::string url;                   // https only
  std::vector<std::string> headers;  // "Name: value", sent as they are
  std::string body;
  const HttpsClientIdentity* clientIdentity = nullptr;  // none: no client certificate
  bool waiveHostNameAndDates = false;
  const HttpsProxy* proxy = nullptr;  // none: the system's settings (https_proxy, no_proxy)
  HttpsLimits limits;
  // "HOST:PORT:ADDRESS:PORT" entries that send a connection for HOST:PORT to
  // ADDRESS:PORT while the name checks still see HOST. Tests point the fixed
  // host names at loopback servers with it; the libraries never set it.
  std::vector<std::string> connectTo;
  std::filesystem::path trustFolder;  // empty: HttpsTrustFolder()
  // Receives one line for each file of the trust folder that is not used.
  std::function<void(const std::string& note)> note;
};

struct HttpsReply {
  int status = 0;
  std::string reason;       // the reason phrase of the status line
  std::string contentType;  // the Content-Type header's value; "" when there is none
  std::string body;         // the octets as received
};

// Why an exchange failed.
enum class HttpsFailure {
  Connect,    // no connection to the server or to the proxy
  Tls,        // the handshake, the server's certificate or the client certificate
  Timeout,    // connect or whole-request timeout
  TooLarge,   // the reply passes limits.maxReplyBytes
  Truncated,  // the connection ended before the reply did
  Other,
};

class HttpsError : public std::runtime_error {
public:
  HttpsError(HttpsFailure failure, const std::string& message) : std::runtime_error(message), failure_(failure) {}
  HttpsFailure Failure() const noexcept { return failure_; }

private:
  HttpsFailure failure_;
};

// ${XDG_DATA_HOME:-$HOME/.local/share}/mdfe/CA: the PEM files (*.pem, *.crt)
// whose certificates are trusted besides the system's, such as the roots the
// tax authority's servers chain to.
std::filesystem::path HttpsTrustFolder();

// Posts the request and returns the reply, whatever its status. Raises
// HttpsError; its message is Portuguese and never holds the proxy password.
HttpsReply PostHttps(const HttpsRequest& request);

}  // namespace mdfe::platform
