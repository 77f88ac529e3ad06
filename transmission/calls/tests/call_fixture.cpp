#include "call_fixture.h"

#include "testsupport/files.h"

namespace mdfe::transmission::testsupport {

namespace {

using loopback::testsupport::kHomologationHost;
using loopback::testsupport::kProductionHost;
using loopback::testsupport::ServerCertificates;
using mdfe::testsupport::WriteFile;

// The operation's result wrapper, as the authorizers name it.
std::string ResultWrapper(Service service) { return std::string(Definition(service).operation) + "Result"; }

}  // namespace

// Builds, for each service in order, the quoted string of namespace, name, a slash and the
// operation, and returns the first exact match. An action without the quotes, in another case or
// with extra spaces matches none.
std::optional<Service> ServiceOf(const ReceivedRequest& request) {
  const std::string action = request.head.Header("SOAPAction");
  for (std::size_t i = 0; i < kServiceCount; ++i) {
    const std::string expected = "\"" + std::string(kWebServiceNamespace) + std::string(kServices[i].name) + "/" +
                                 std::string(kServices[i].operation) + "\"";
    if (action == expected) return static_cast<Service>(i);
  }
  return std::nullopt;
}

// Every service but MDFeRetRecepcao gets an element named by its definition's resultElement,
// carrying cStat 107 and an accented xMotivo. MDFeRetRecepcao alone gets its whole result wrapper
// around a retConsReciMDFe with cStat 104.
std::string ResultElement(Service service) {
  // The receipt query answers inside its result wrapper, which is what it extracts.
  if (service == Service::MDFeRetRecepcao)
    return "<mdfeRetRecepcaoResult xmlns=\"http://www.portalfiscal.inf.br/mdfe/wsdl/MDFeRetRecepcao\">"
           "<retConsReciMDFe xmlns=\"http://www.portalfiscal.inf.br/mdfe\" versao=\"3.00\"><tpAmb>2</tpAmb>"
           "<cStat>104</cStat><xMotivo>Lote processado</xMotivo></retConsReciMDFe></mdfeRetRecepcaoResult>";
  const std::string name(Definition(service).resultElement);
  return "<" + name + " xmlns=\"http://www.portalfiscal.inf.br/mdfe\" versao=\"3.00\"><tpAmb>2</tpAmb>"
         "<cStat>107</cStat><xMotivo>Serviço em Operação</xMotivo></" + name + ">";
}

// The wrapper's default namespace is kWebServiceNamespace followed by the service's name, so the
// content keeps its own namespace only because ResultElement declares one on each element.
std::string SoapReply(Service service, const std::string& content) {
  const std::string wrapper = ResultWrapper(service);
  return "<?xml version=\"1.0\" encoding=\"utf-8\"?><soap:Envelope xmlns:soap=\"http://www.w3.org/2003/05/"
         "soap-envelope\" xmlns:xsi=\"http://www.w3.org/2001/XMLSchema-instance\"><soap:Body><" + wrapper +
         " xmlns=\"" + std::string(kWebServiceNamespace) + std::string(Definition(service).name) + "\">" + content +
         "</" + wrapper + "></soap:Body></soap:Envelope>";
}

// Content-Type is set for both outcomes, while status and reason are set only on the fault path.
Answer AnswerEveryService(const ReceivedRequest& request) {
  Answer answer;
  answer.headers = {{"Content-Type", "application/soap+xml; charset=utf-8"}};
  const auto service = ServiceOf(request);
  // A request whose SOAPAction names no known service gets an empty SOAP Fault with status 500, so
  // a wrong action shows up as a fault rather than as a result.
  if (!service) {
    answer.status = 500;
    answer.reason = "Internal Server Error";
    answer.body = "<soap:Envelope xmlns:soap=\"http://www.w3.org/2003/05/soap-envelope\"><soap:Body><soap:Fault/>"
                  "</soap:Body></soap:Envelope>";
    return answer;
  }
  // The receipt query's wrapper is its result: nothing more around it.
  answer.body = *service == Service::MDFeRetRecepcao
                    ? "<?xml version=\"1.0\" encoding=\"utf-8\"?><soap:Envelope xmlns:soap=\"http://www.w3.org/2003/"
                      "05/soap-envelope\"><soap:Body>" + ResultElement(*service) + "</soap:Body></soap:Envelope>"
                    : SoapReply(*service, ResultElement(*service));
  return answer;
}

// The standard rows are put and the loopback CA is written into the trust folder before the server
// is made, so the server's first request already finds both. maxRequests caps the server and is
// also kept to size the proxy's connections.
LoopbackAuthorizer::LoopbackAuthorizer(HttpsServer::Responder responder, const ServerIdentity* identity,
                                       int maxRequests, std::string trustedClientRootsPem,
                                       loopback::TlsVersions versions)
    : maxRequests_(maxRequests) {
  store_.PutStandardRows();
  std::filesystem::create_directories(TrustFolder());
  WriteFile(TrustFolder() / "loopback.pem", ServerCertificates().caPem);
  loopback::ServerOptions options;
  // Without an identity the server shows the loopback PKI's homologation certificate; the tests of
  // bad server certificates pass their own.
  const ServerIdentity& shown = identity ? *identity : ServerCertificates().homologation;
  options.certificatePem = shown.certificatePem;
  options.keyPem = shown.keyPem;
  options.maxRequests = maxRequests;
  options.trustedClientRootsPem = std::move(trustedClientRootsPem);
  options.versions = versions;
  server_ = std::make_unique<HttpsServer>(options, std::move(responder));
}

LoopbackAuthorizer::~LoopbackAuthorizer() = default;

CallSettings LoopbackAuthorizer::Direct() const {
  CallSettings settings;
  const std::string port = std::to_string(server_->Port());
  settings.transport.connectTo = {std::string(kHomologationHost) + ":443:127.0.0.1:" + port,
                                  std::string(kProductionHost) + ":443:127.0.0.1:" + port};
  return settings;
}

// With unroutedStatus at 0, both host names on port 443 are routed to the server; otherwise no
// route is set and every tunnel gets that status. The proxy always wants kProxyUser and
// kProxyPassword, whatever userName and password go into the file, so a test can write wrong ones
// there.
loopback::ConnectProxy& LoopbackAuthorizer::StartProxy(const std::string& userName, const std::string& password,
                                                       mode_t mode, loopback::ProxyAuth auth,
                                                       ProxyBehaviour behaviour) {
  loopback::ProxyOptions options;
  if (behaviour.unroutedStatus == 0)
    options.routes = {{std::string(kHomologationHost) + ":443", server_->Port()},
                      {std::string(kProductionHost) + ":443", server_->Port()}};
  else
    options.unroutedStatus = behaviour.unroutedStatus;
  options.closeAfterChallenge = behaviour.closeAfterChallenge;
  options.refusalStatus = behaviour.refusalStatus;
  // A client asked for credentials may come back on a connection of its own.
  options.maxConnections = 2 * maxRequests_;
  options.auth = auth;
  options.userName = kProxyUser;
  options.password = kProxyPassword;
  // A second StartProxy replaces the earlier proxy, which the unique_ptr assignment destroys.
  proxy_ = std::make_unique<loopback::ConnectProxy>(options);
  // The file's three CRLF-ended lines are the proxy's address, the user and the password, written
  // with `mode` so that the tests can check the rules on the file's permissions.
  WriteFile(store_.Host() / "proxy_config.res",
            "127.0.0.1:" + std::to_string(proxy_->Port()) + "\r\n" + userName + "\r\n" + password + "\r\n", mode);
  return *proxy_;
}

// Writes the row number followed by CRLF into DefCertificado.res in the store's host folder; the
// tests that set it expect the certificate dialog never to be asked.
void LoopbackAuthorizer::DefaultRow(int row) const {
  WriteFile(store_.Host() / "DefCertificado.res", std::to_string(row) + "\r\n");
}

}  // namespace mdfe::transmission::testsupport
