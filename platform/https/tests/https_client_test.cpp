// The HTTPS client against the loopback server and proxy: what goes out,
// which server certificates are taken, the client certificate the server
// sees, and every way an exchange can fail.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "loopback/connect_proxy.h"
#include "loopback/https_server.h"
#include "loopback/testsupport/server_pki.h"
#include "platform/certstore/certificate_store.h"
#include "platform/https/https_client.h"
#include "testsupport/files.h"
#include "testsupport/program.h"
#include "testsupport/temp_folder.h"

namespace mdfe::platform {
namespace {

namespace fs = std::filesystem;
using loopback::Answer;
using loopback::Ending;
using loopback::HttpsServer;
using loopback::testsupport::ServerIdentity;
using loopback::testsupport::kHomologationHost;
using loopback::testsupport::ServerCertificates;
using mdfe::testsupport::OpenSsl;
using mdfe::testsupport::ReadFile;
using mdfe::testsupport::TempFolder;
using mdfe::testsupport::WriteFile;

const std::string kUrl = std::string("https://") + kHomologationHost + "/ws/teste.asmx";

// A store row with its key, as the certificate store lists it.
struct ClientRow {
  HttpsClientIdentity identity;
  std::string der;
};

const ClientRow& Client() {
  static const TempFolder folder("https-client-");
  static const ClientRow row = [] {
    const fs::path key = folder / "key.pem", cert = folder / "cert.pem", store = folder / "MY";
    OpenSsl({"req", "-x509", "-newkey", "rsa:2048", "-nodes", "-keyout", key.string(), "-out", cert.string(), "-subj",
             "/CN=TRANSPORTES EXEMPLO LTDA:11222333000181", "-days", "30"});
    fs::create_directories(store);
    WriteFile(store / "a.pem", ReadFile(cert) + ReadFile(key), 0600);
    StoreListing listing = CertificateStore(store).List();
    const CertificateRow& r = listing.rows.at(0);
    return ClientRow{{r.certificate, r.chain, r.privateKey}, std::string(r.certificate.begin(), r.certificate.end())};
  }();
  return row;
}

Answer SoapAnswer(std::string body = "<ok/>") {
  Answer answer;
  answer.headers = {{"Content-Type", "application/soap+xml; charset=utf-8"}};
  answer.body = std::move(body);
  return answer;
}

class HttpsClientTest : public ::testing::Test {
protected:
  void SetUp() override { WriteFile(trust_ / "ca.pem", ServerCertificates().caPem); }

  std::unique_ptr<HttpsServer> Serve(const ServerIdentity& identity, HttpsServer::Responder responder,
                                     int maxRequests = 1) {
    loopback::ServerOptions options;
    options.certificatePem = identity.certificatePem;
    options.keyPem = identity.keyPem;
    options.maxRequests = maxRequests;
    return std::make_unique<HttpsServer>(options, std::move(responder));
  }

  HttpsRequest Request(int port) const {
    HttpsRequest request;
    request.url = kUrl;
    request.headers = {"Content-Type: application/soap+xml; charset=utf-8", "SOAPAction: \"urn:teste\""};
    request.body = "<envelope>\r\ná\r\n</envelope>\r\n";
    request.clientIdentity = &Client().identity;
    request.connectTo = {std::string(kHomologationHost) + ":443:127.0.0.1:" + std::to_string(port)};
    request.trustFolder = trust_.Path();
    return request;
  }

  TempFolder trust_{"https-trust-"};
};

// The failure kind of a post, or none.
std::optional<HttpsFailure> FailureOf(const HttpsRequest& request, std::string* message = nullptr) {
  try {
    PostHttps(request);
  } catch (const HttpsError& e) {
    if (message) *message = e.what();
    return e.Failure();
  }
  return std::nullopt;
}

TEST_F(HttpsClientTest, PostsTheBodyAndHeadersAsGivenWithTheRowAsClientCertificate) {
  auto server = Serve(ServerCertificates().homologation, [](const auto&) { return SoapAnswer("<resposta/>"); });
  const HttpsRequest request = Request(server->Port());
  const HttpsReply reply = PostHttps(request);
  EXPECT_EQ(reply.status, 200);
  EXPECT_EQ(reply.reason, "OK");
  EXPECT_EQ(reply.contentType, "application/soap+xml; charset=utf-8");
  EXPECT_EQ(reply.body, "<resposta/>");

  const auto received = server->Received();
  ASSERT_EQ(received.size(), 1u);
  const auto& r = received[0];
  EXPECT_EQ(r.head.method, "POST");
  EXPECT_EQ(r.head.target, "/ws/teste.asmx");
  EXPECT_EQ(r.head.version, "HTTP/1.1");
  EXPECT_EQ(r.head.Header("Host"), kHomologationHost);
  EXPECT_EQ(r.head.Header("Content-Type"), "application/soap+xml; charset=utf-8");
  EXPECT_EQ(r.head.Header("SOAPAction"), "\"urn:teste\"");
  EXPECT_FALSE(r.head.Has("Expect"));
  EXPECT_FALSE(r.head.Has("Authorization"));
  EXPECT_EQ(r.body, request.body);
  EXPECT_EQ(r.clientCertificateDer, Client().der);
}

TEST_F(HttpsClientTest, WithoutAClientCertificateTheServerRefusesTheHandshake) {
  auto server = Serve(ServerCertificates().homologation, [](const auto&) { return SoapAnswer(); });
  HttpsRequest request = Request(server->Port());
  request.clientIdentity = nullptr;
  EXPECT_TRUE(FailureOf(request).has_value());
  EXPECT_TRUE(server->Received().empty());
}

// Which server certificates are taken, with and without the waiver.
TEST_F(HttpsClientTest, ServerCertificateChecks) {
  const auto& pki = ServerCertificates();
  struct Case {
    const char* what;
    const ServerIdentity& identity;
    bool caInTrustFolder;
    bool waive;
    bool accepted;
  } cases[] = {
      {"trusted through the folder", pki.homologation, true, false, true},
      {"CA not in the folder nor the system", pki.homologation, false, false, false},
      {"CA not trusted, waiver given", pki.homologation, false, true, false},
      {"self-signed", pki.untrusted, true, false, false},
      {"self-signed, waiver given", pki.untrusted, true, true, false},
      {"wrong host name", pki.wrongName, true, false, false},
      {"wrong host name, waiver given", pki.wrongName, true, true, true},
      {"expired", pki.expired, true, false, false},
      {"expired, waiver given", pki.expired, true, true, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    if (!c.caInTrustFolder) fs::remove(trust_ / "ca.pem");
    auto server = Serve(c.identity, [](const auto&) { return SoapAnswer(); });
    HttpsRequest request = Request(server->Port());
    request.waiveHostNameAndDates = c.waive;
    std::string message;
    const auto failure = FailureOf(request, &message);
    if (c.accepted) {
      EXPECT_FALSE(failure.has_value()) << message;
      EXPECT_EQ(server->Received().size(), 1u);
    } else {
      EXPECT_EQ(failure, HttpsFailure::Tls) << message;
      EXPECT_TRUE(server->Received().empty());
    }
    WriteFile(trust_ / "ca.pem", pki.caPem);
  }
}

TEST_F(HttpsClientTest, TrustFolderFilesThatAreNotUsedAreNoted) {
  WriteFile(trust_ / "leiame.txt", "not looked at");
  WriteFile(trust_ / "raiz.crt", std::string("\x30\x82\x01\x00", 4));  // DER, not PEM
  auto server = Serve(ServerCertificates().homologation, [](const auto&) { return SoapAnswer(); });
  HttpsRequest request = Request(server->Port());
  std::vector<std::string> notes;
  request.note = [&](const std::string& note) { notes.push_back(note); };
  EXPECT_EQ(PostHttps(request).status, 200);
  ASSERT_EQ(notes.size(), 1u);
  EXPECT_NE(notes[0].find("raiz.crt"), std::string::npos) << notes[0];
}

TEST_F(HttpsClientTest, RepliesOfEveryStatusAreHandedBack) {
  struct Case {
    int status;
    const char* reason;
    const char* contentType;
  } cases[] = {{200, "OK", "text/xml"}, {404, "Not Found", "text/html"}, {500, "Internal Server Error", "text/xml"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.status);
    auto server = Serve(ServerCertificates().homologation, [&](const auto&) {
      Answer answer;
      answer.status = c.status;
      answer.reason = c.reason;
      answer.headers = {{"Content-Type", c.contentType}};
      answer.body = "corpo";
      return answer;
    });
    const HttpsReply reply = PostHttps(Request(server->Port()));
    EXPECT_EQ(reply.status, c.status);
    EXPECT_EQ(reply.reason, c.reason);
    EXPECT_EQ(reply.contentType, c.contentType);
    EXPECT_EQ(reply.body, "corpo");
  }
}

TEST_F(HttpsClientTest, RepliesThatEndBadlyAreErrors) {
  const std::string big((std::size_t{16} << 20) + 1, 'x');
  struct Case {
    const char* what;
    Ending ending;
    std::string body;
    HttpsFailure failure;
    const char* message;
  } cases[] = {
      {"closed midway", Ending::CloseMidway, std::string(4000, 'x'), HttpsFailure::Truncated,
       "A conexão foi encerrada antes do fim da resposta do servidor"},
      {"stalled", Ending::Stall, "", HttpsFailure::Timeout, "Tempo esgotado: o servidor não concluiu a resposta em 3 s."},
      {"over 16 MiB, announced", Ending::Complete, big, HttpsFailure::TooLarge,
       "A resposta do servidor passa do limite de 16 MiB; a transmissão foi interrompida."},
      {"over 16 MiB, not announced", Ending::NoLength, big, HttpsFailure::TooLarge,
       "A resposta do servidor passa do limite de 16 MiB; a transmissão foi interrompida."},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    auto server = Serve(ServerCertificates().homologation, [&](const auto&) {
      Answer answer = SoapAnswer(c.body);
      answer.ending = c.ending;
      return answer;
    });
    HttpsRequest request = Request(server->Port());
    // Long enough for the handshake on a loaded machine, so the stall is what runs out.
    request.limits.totalTimeout = std::chrono::seconds(3);
    if (c.ending != Ending::Stall) request.limits.totalTimeout = std::chrono::seconds(60);
    std::string message;
    EXPECT_EQ(FailureOf(request, &message), c.failure) << message;
    EXPECT_EQ(message.rfind(c.message, 0), 0u) << message;
  }
}

TEST_F(HttpsClientTest, AConnectionThatIsNeverAcceptedEndsAtTheConnectTimeout) {
  // A backlog of zero holds one pending connection; the next one is never
  // answered, so the client waits for its connect timeout.
  const loopback::Socket listening = loopback::ListenOnLoopback(0);
  const loopback::Limit soon{loopback::Clock::now() + std::chrono::seconds(5), nullptr};
  const loopback::Socket filler = loopback::ConnectToLoopback(loopback::PortOf(listening), soon);
  ASSERT_TRUE(filler);
  HttpsRequest request = Request(loopback::PortOf(listening));
  request.limits.connectTimeout = std::chrono::milliseconds(300);
  std::string message;
  EXPECT_EQ(FailureOf(request, &message), HttpsFailure::Timeout) << message;
  EXPECT_EQ(message, "Tempo esgotado: a conexão com o servidor não se completou em 300 ms.");
}

TEST_F(HttpsClientTest, ThroughAProxyTheCredentialsGoToTheProxyOnly) {
  auto server = Serve(ServerCertificates().homologation, [](const auto&) { return SoapAnswer("<via-proxy/>"); });
  loopback::ProxyOptions options;
  options.routes = {{std::string(kHomologationHost) + ":443", server->Port()}};
  loopback::ConnectProxy proxy(options);

  HttpsRequest request = Request(server->Port());
  request.connectTo.clear();  // the proxy alone knows where the host is
  const HttpsProxy settings{"127.0.0.1:" + std::to_string(proxy.Port()), "usuario", "s3nh@"};
  request.proxy = &settings;
  EXPECT_EQ(PostHttps(request).body, "<via-proxy/>");

  const auto tunnels = proxy.Received();
  ASSERT_EQ(tunnels.size(), 1u);
  EXPECT_EQ(tunnels[0].head.method, "CONNECT");
  EXPECT_EQ(tunnels[0].head.target, std::string(kHomologationHost) + ":443");
  EXPECT_TRUE(tunnels[0].routed);
  EXPECT_EQ(tunnels[0].credentials, "usuario:s3nh@");
  const auto received = server->Received();
  ASSERT_EQ(received.size(), 1u);
  EXPECT_FALSE(received[0].head.Has("Authorization"));
  EXPECT_FALSE(received[0].head.Has("Proxy-Authorization"));
  EXPECT_EQ(received[0].clientCertificateDer, Client().der);
}

TEST_F(HttpsClientTest, AProxyThatRefusesTheTunnelIsAnError) {
  loopback::ConnectProxy proxy(loopback::ProxyOptions{});  // no routes: every target refused
  HttpsRequest request = Request(1);
  request.connectTo.clear();
  const HttpsProxy settings{"127.0.0.1:" + std::to_string(proxy.Port()), "", ""};
  request.proxy = &settings;
  std::string message;
  EXPECT_TRUE(FailureOf(request, &message).has_value());
  EXPECT_NE(message.find("403"), std::string::npos) << message;
  ASSERT_EQ(proxy.Received().size(), 1u);
  EXPECT_FALSE(proxy.Received()[0].routed);
  EXPECT_EQ(proxy.Received()[0].credentials, "");
}

}  // namespace
}  // namespace mdfe::platform
