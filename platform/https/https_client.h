// One HTTPS POST, the way the transmission library's transport needs it:
// HTTP/1.1 over TLS 1.2 or later, no redirects, no "Expect:" header, no
// compression asked for, bounded in time and in the size of the reply, with a
// store row and its chain as the TLS client certificate. The server's chain
// is always checked against one trust store kept for the process (the
// system's bundle and certificate folder plus the PEM and DER files of the
// user's trust folder, read again only when one of them changed); the caller
// may waive the host-name and date checks, never the chain.
#pragma once

#include <chrono>
#include <cstdint>
#include <cstddef>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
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
  // DER, used only when `chain` is empty: the certificates (such as the
  // store's rows without a key) among which, beside the trusted ones, the
  // certificate's issuers are looked for and sent. They are never trusted.
  std::vector<sv::Octets> issuers;
  std::shared_ptr<const sv::PrivateKeyOperation> key;
};

// An HTTP proxy reached with CONNECT. The user name and password go to the
// proxy only, never to the server, in the scheme the proxy asks for: Basic,
// Digest or NTLM when they are given (Negotiate never uses them), and
// Negotiate too, for a computer with a domain ticket, when they are not.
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
  // Receives one line for each file of the trust folder that is not used,
  // when the trust store is built.
  std::function<void(const std::string& note)> note;
};

struct HttpsReply {
  int status = 0;
  // The server asked for the client certificate (a CertificateRequest in
  // the handshake or in a renegotiation).
  bool clientCertificateRequested = false;
  std::string reason;       // the reason phrase of the status line
  std::string contentType;      // the Content-Type header's value; "" when there is none
  std::string contentEncoding;  // the Content-Encoding header's value; "" when there is none
  std::string body;             // the octets as received
};

// Why an exchange failed.
enum class HttpsFailure {
  Connect,                   // no connection to the server
  NameNotResolved,           // the server's host name is not found (no proxy in between)
  ProxyUnreachable,          // no connection to the proxy: its name not found, refused, or not accepted in time
  TunnelRefused,             // the proxy answered the tunnel with a status other than 2xx, 401 and 407
  Tls,                       // the handshake or the client certificate, for another reason than those below
  ClientCertificateRefused,  // the server sent an alert of the certificate family
  ServerNotTrusted,          // the server's chain reaches no trusted certificate
  ServerOutOfDate,           // the server's certificate is expired or not yet valid
  ServerNameMismatch,        // the server's certificate is not for the host name called
  ProxyAuthentication,       // the proxy answered the tunnel with 407 or 401 (ProxyRefusal() says more)
  Timeout,                   // connect or whole-request timeout
  TooLarge,                  // the reply passes limits.maxReplyBytes
  Truncated,                 // the connection ended before the reply did
  Other,
};

// What became of the proxy's credentials when it refused the tunnel with
// 407 or 401. "Sent" is known from the requests themselves (a
// Proxy-Authorization header went with the tunnel request it answered),
// never from what libcurl says.
enum class ProxyCredentials {
  Refused,         // a tunnel request that carried them was answered 407 or 401
  NotGiven,        // the proxy asks for them and there are none
  NotSent,         // the proxy closed the connection before they could be sent
  NtlmNeedsOneConnection,  // it offers NTLM only and closes after each 407, which NTLM cannot work with
  UnusableSchemes,         // it offers only schemes that cannot be done with a user name and password
};

struct HttpsProxyRefusal {
  int status = 407;
  ProxyCredentials credentials = ProxyCredentials::Refused;
  std::string offered;  // the schemes the proxy offered, as it names them: "Negotiate", "NTLM, Basic"
};

// The message is a Portuguese sentence the user can act on, followed by
// " Detalhe: " and libcurl's (and OpenSSL's) own text where there is one.
class HttpsError : public std::runtime_error {
public:
  HttpsError(HttpsFailure failure, const std::string& message)
      : std::runtime_error(message), failure_(failure), sentence_(message) {}
  HttpsError(HttpsFailure failure, const std::string& sentence, const std::string& detail,
             std::optional<HttpsProxyRefusal> proxyRefusal = std::nullopt)
      : std::runtime_error(detail.empty() ? sentence : sentence + " Detalhe: " + detail),
        failure_(failure),
        sentence_(sentence),
        detail_(detail),
        proxyRefusal_(std::move(proxyRefusal)) {}
  HttpsFailure Failure() const noexcept { return failure_; }
  const std::string& Sentence() const noexcept { return sentence_; }
  const std::string& Detail() const noexcept { return detail_; }
  // With ProxyAuthentication.
  const std::optional<HttpsProxyRefusal>& ProxyRefusal() const noexcept { return proxyRefusal_; }

private:
  HttpsFailure failure_;
  std::string sentence_, detail_;
  std::optional<HttpsProxyRefusal> proxyRefusal_;
};

// What to check about the client certificate when the server refused it.
inline constexpr std::string_view kClientCertificateAdvice =
    "confira se o certificado escolhido é o da empresa, se está na validade e se o arquivo dele no repositório de "
    "certificados traz a cadeia de certificação (as AC intermediárias).";

// ${XDG_DATA_HOME:-$HOME/.local/share}/mdfe/CA: the certificate files
// (*.crt, *.cer, *.der, *.pem; PEM of one or more, or DER of exactly one)
// trusted besides the system's, such as the roots the tax authority's
// servers chain to.
std::filesystem::path HttpsTrustFolder();

// How many trust stores this process has built: a call whose sources did not
// change since the last one builds none (tests).
std::uint64_t HttpsTrustStoreBuilds();

// Posts the request and returns the reply, whatever its status. Raises
// HttpsError; its message is Portuguese and never holds the proxy password.
HttpsReply PostHttps(const HttpsRequest& request);

}  // namespace mdfe::platform
