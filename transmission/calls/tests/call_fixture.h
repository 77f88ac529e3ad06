// What the tests of the calls and of the exports share: a certificate store
// made at test time (rows A, B, C), the loopback CA in the user's trust
// folder, and a loopback server that stands in for both authorizers and
// answers each service as they do.
#pragma once

#include <sys/types.h>

#include <memory>
#include <string>

#include "loopback/connect_proxy.h"
#include "loopback/https_server.h"
#include "loopback/testsupport/server_pki.h"
#include "platform/certpicker/testsupport/test_store.h"
#include "transmission/calls/service_call.h"

namespace mdfe::transmission::testsupport {

using loopback::Answer;
using loopback::HttpsServer;
using loopback::ReceivedRequest;
using loopback::testsupport::ServerIdentity;

// The service whose SOAP action the request carries.
std::optional<Service> ServiceOf(const ReceivedRequest& request);

// The result element the stand-in answers for `service`: the message's
// namespace and versao "3.00", with an accented xMotivo.
std::string ResultElement(Service service);

// A SOAP 1.2 reply: the operation's result wrapper around `content`.
std::string SoapReply(Service service, const std::string& content);

// Every service answered with its result element (status 200).
Answer AnswerEveryService(const ReceivedRequest& request);

// The credentials the fixture's proxy takes when it asks for them.
inline constexpr const char* kProxyUser = "usuario";
inline constexpr const char* kProxyPassword = "s3nh@";

// How the fixture's proxy behaves besides what it asks for.
struct ProxyBehaviour {
  bool closeAfterChallenge = false;  // it closes the connection after each 407
  int refusalStatus = 407;           // what it answers wrong credentials with
  int unroutedStatus = 0;            // not 0: it leads nowhere and answers every tunnel with this
};

class LoopbackAuthorizer {
public:
  // `trustedClientRootsPem`: the server takes only a client certificate that
  // chains to these roots (empty: any); `versions`: the TLS versions it speaks.
  explicit LoopbackAuthorizer(HttpsServer::Responder responder = AnswerEveryService,
                              const ServerIdentity* identity = nullptr, int maxRequests = 4,
                              std::string trustedClientRootsPem = "",
                              loopback::TlsVersions versions = loopback::TlsVersions::Both);
  ~LoopbackAuthorizer();

  platform::testsupport::TestStore& Store() { return store_; }
  HttpsServer& Server() { return *server_; }
  // The fixed host names of both authorizers connect to the server.
  CallSettings Direct() const;
  // A proxy that tunnels both host names to the server (as many requests as
  // the server takes), asking for kProxyUser and kProxyPassword as `auth`
  // says, and the settings file that names it (three lines, with this mode).
  loopback::ConnectProxy& StartProxy(const std::string& userName = "", const std::string& password = "",
                                     mode_t mode = 0600, loopback::ProxyAuth auth = loopback::ProxyAuth::None,
                                     ProxyBehaviour behaviour = {});
  // The user's trust folder, which holds the loopback CA.
  std::filesystem::path TrustFolder() const { return store_.Store().parent_path() / "CA"; }
  void DefaultRow(int row) const;

private:
  platform::testsupport::TestStore store_;
  int maxRequests_;
  std::unique_ptr<HttpsServer> server_;
  std::unique_ptr<loopback::ConnectProxy> proxy_;
};

}  // namespace mdfe::transmission::testsupport
