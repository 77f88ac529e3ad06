// THTTPReqResp: the SOAP HTTP transport of one call. It sends the SOAP
// action in double quotes in the SOAPAction header and, with UTF-8 in the
// header, "text/xml; charset=utf-8" as its own Content-Type; then its
// before-post hook sees the request, may change its headers and must bind the
// client certificate. A request without a client certificate is never sent.
//
// Execute posts over platform::PostHttps and appends the reply body to the
// caller's stream. It raises TransportError:
//   - a failing exchange: "<reason> - URL:<url> - SOAPAction:<action>", the
//     reason saying which side failed and, where "proxy_config.res" is
//     concerned, naming it;
//   - an HTTP status of 300 or more other than 500 (a SOAP fault is read like
//     any reply): "<status text> (<status>) - '<url>'", after a sentence on
//     the client certificate for a 400 or 403 (refused, when the server had
//     asked for it; maybe required, on a 403 when it had not);
//   - a reply of Content-Type text/plain or text/html:
//     "Received content of invalid Content-Type setting: <type> - SOAP expects \"text/xml\"";
//   - a request the hook cancelled: the hook's message.
// When the request went out and failed, ProxyConfigProblem follows the message.
#pragma once

#include <filesystem>
#include <functional>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "platform/https/https_client.h"
#include "xmlsig/crypto/x509_certificate.h"

namespace mdfe::transmission {

class TransportError : public std::runtime_error {
public:
  using std::runtime_error::runtime_error;
};

// The request being prepared, as the before-post hook gets it.
class HttpRequest {
public:
  // "Name: value". With `replace`, a header of that name (any letter case)
  // is replaced where it stands; otherwise, or when there is none, the line
  // is added at the end.
  void HttpAddRequestHeaders(std::string_view line, bool replace);
  // The certificate as the TLS client certificate, with its private key,
  // followed by `chain` (DER) in the handshake; with no chain, by the issuers
  // found among `issuers` (DER, never trusted) and the trusted certificates.
  // False, and nothing set, when it has no private key.
  bool SetClientCertificate(const sv::TSvX509Certificate& certificate, std::vector<sv::Octets> chain = {},
                            std::vector<sv::Octets> issuers = {});
  // The request is not sent: Execute raises TransportError(message).
  void Cancel(std::string message) { cancelled_ = std::move(message); }

  const std::vector<std::string>& Headers() const { return headers_; }
  const std::optional<platform::HttpsClientIdentity>& ClientIdentity() const { return identity_; }
  const std::optional<std::string>& Cancelled() const { return cancelled_; }

private:
  std::vector<std::string> headers_;
  std::optional<platform::HttpsClientIdentity> identity_;
  std::optional<std::string> cancelled_;
};

// What the library fixes and the tests of its core may change: the limits
// and, to reach loopback servers, where the fixed host names connect to.
struct TransportSettings {
  platform::HttpsLimits limits;
  std::vector<std::string> connectTo;  // as platform::HttpsRequest::connectTo
  std::filesystem::path trustFolder;   // empty: the user's trust folder
};

class THTTPReqResp {
public:
  using TBeforePostEvent = std::function<void(THTTPReqResp& transport, HttpRequest& request)>;

  THTTPReqResp() = default;
  ~THTTPReqResp();  // wipes the password
  THTTPReqResp(const THTTPReqResp&) = delete;
  THTTPReqResp& operator=(const THTTPReqResp&) = delete;

  std::string URL;
  std::string SoapAction;
  bool UseUTF8InHeader = false;
  // Server certificates with an invalid host name or date are taken; the
  // chain is still checked. A note says so on every use.
  bool IgnoreInvalidCerts = false;
  // The proxy (host:port; empty: the system's settings) and its credentials,
  // from "proxy_config.res"; ProxyPasswordIgnored: the file had a password
  // that was not used.
  std::string Proxy;
  std::string UserName;
  std::string Password;
  bool ProxyPasswordIgnored = false;
  // Why "proxy_config.res" is there and was not used (unreadable, too few
  // lines): told after the message of a request that fails.
  std::string ProxyConfigProblem;
  TBeforePostEvent OnBeforePost;
  TransportSettings Settings;

  // Posts `request` and appends the reply body to `response`.
  void Execute(std::string_view request, std::string& response);

private:
  // What to tell the user of a failed exchange, "proxy_config.res" named
  // where it is concerned.
  std::string FailureText(const platform::HttpsError& error) const;
  // When the proxy of "proxy_config.res" refused the tunnel with 407 or 401.
  std::string ProxyRefusal(const platform::HttpsError& error) const;
  [[noreturn]] void Fail(const std::string& message) const;
};

}  // namespace mdfe::transmission
