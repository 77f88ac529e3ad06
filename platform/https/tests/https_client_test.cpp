// The HTTPS client against the loopback server and proxy: what goes out,
// which server certificates are taken, the trust store kept between calls,
// the client certificate and the chain the server sees, the proxies'
// credentials, and every way an exchange can fail.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "loopback/connect_proxy.h"
#include "loopback/https_server.h"
#include "loopback/testsupport/server_pki.h"
#include "platform/certpicker/testsupport/test_store.h"
#include "platform/certstore/certificate_store.h"
#include "platform/https/https_client.h"
#include "testsupport/files.h"
#include "testsupport/program.h"
#include "testsupport/scoped_environment.h"
#include "testsupport/temp_folder.h"

namespace mdfe::platform {
namespace {

namespace fs = std::filesystem;
using loopback::Answer;
using loopback::Ending;
using loopback::HttpsServer;
using loopback::ProxyAuth;
using loopback::TlsVersions;
using loopback::testsupport::ServerIdentity;
using loopback::testsupport::kHomologationHost;
using loopback::testsupport::ServerCertificates;
using mdfe::testsupport::OpenSsl;
using mdfe::testsupport::ReadFile;
using mdfe::testsupport::TempFolder;
using mdfe::testsupport::WriteFile;
using platform::testsupport::ChainedCertificates;

const std::string kUrl = std::string("https://") + kHomologationHost + "/ws/teste.asmx";

// A store row with its key, as the certificate store lists it.
struct ClientRow {
  HttpsClientIdentity identity;
  std::string der;
};

ClientRow ListedRow(const fs::path& store, const std::string& name, const std::string& bytes) {
  fs::create_directories(store);
  WriteFile(store / name, bytes, 0600);
  StoreListing listing = CertificateStore(store).List();
  const CertificateRow& r = listing.rows.at(0);
  return ClientRow{{r.certificate, r.chain, {}, r.privateKey}, std::string(r.certificate.begin(), r.certificate.end())};
}

const ClientRow& Client() {
  static const TempFolder folder("https-client-");
  static const ClientRow row = [] {
    const fs::path key = folder / "key.pem", cert = folder / "cert.pem";
    OpenSsl({"req", "-x509", "-newkey", "rsa:2048", "-nodes", "-keyout", key.string(), "-out", cert.string(), "-subj",
             "/CN=TRANSPORTES EXEMPLO LTDA:11222333000181", "-days", "30"});
    return ListedRow(folder / "MY", "a.pem", ReadFile(cert) + ReadFile(key));
  }();
  return row;
}

// The server's CA in DER, as openssl writes it.
const std::string& CaDer() {
  static const TempFolder folder("https-ca-der-");
  static const std::string der = [] {
    OpenSsl({"x509", "-in", ServerCertificates().caFile.string(), "-outform", "DER", "-out", (folder / "ca.der").string()});
    return ReadFile(folder / "ca.der");
  }();
  return der;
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
  EXPECT_FALSE(r.head.Has("Accept-Encoding"));  // no compression is asked for
  EXPECT_EQ(r.body, request.body);
  EXPECT_EQ(r.clientCertificateDer, Client().der);
  EXPECT_TRUE(r.clientChainDer.empty());  // a self-signed row: nothing to send after it
  EXPECT_EQ(r.protocol, "TLSv1.3");
}

TEST_F(HttpsClientTest, WithoutAClientCertificateTheServerRefusesTheHandshake) {
  auto server = Serve(ServerCertificates().homologation, [](const auto&) { return SoapAnswer(); });
  HttpsRequest request = Request(server->Port());
  request.clientIdentity = nullptr;
  EXPECT_TRUE(FailureOf(request).has_value());
  EXPECT_TRUE(server->Received().empty());
}

// Against a server that trusts only the client root, under both TLS
// versions: which chain goes with the certificate, and what the user is told
// when none does.
TEST_F(HttpsClientTest, TheClientCertificateGoesWithItsChain) {
  const auto& chained = ChainedCertificates();
  const std::string unrelated = Client().der;
  struct Case {
    const char* what;
    bool chainInTheRow;
    std::vector<std::string> issuers;  // certificate-only rows
    bool intermediateInTheTrustFolder;
    bool accepted;
  } cases[] = {
      {"the row's own chain", true, {}, false, true},
      {"no chain in the row: the issuer among the certificate-only rows", false, {unrelated, chained.intermediateDer},
       false, true},
      {"no chain in the row: the issuer in the trust folder, as DER", false, {unrelated}, true, true},
      {"no chain anywhere", false, {unrelated}, false, false},
  };
  for (const TlsVersions versions : {TlsVersions::Only12, TlsVersions::Only13}) {
    for (const Case& c : cases) {
      SCOPED_TRACE(testing::Message() << c.what << (versions == TlsVersions::Only12 ? ", TLS 1.2" : ", TLS 1.3"));
      const TempFolder store("https-chain-");
      ClientRow row = ListedRow(store.Path(), "cliente.pem",
                                chained.leafPem + (c.chainInTheRow ? chained.intermediatePem : "") + chained.leafKey);
      for (const std::string& der : c.issuers) row.identity.issuers.emplace_back(der.begin(), der.end());
      fs::remove(trust_ / "ac.cer");
      if (c.intermediateInTheTrustFolder) WriteFile(trust_ / "ac.cer", chained.intermediateDer);

      loopback::ServerOptions options;
      options.certificatePem = ServerCertificates().homologation.certificatePem;
      options.keyPem = ServerCertificates().homologation.keyPem;
      options.maxRequests = 1;
      options.trustedClientRootsPem = chained.rootPem;
      options.versions = versions;
      HttpsServer server(options, [](const auto&) { return SoapAnswer(); });
      HttpsRequest request = Request(server.Port());
      request.clientIdentity = &row.identity;
      std::string message;
      const auto failure = FailureOf(request, &message);
      if (c.accepted) {
        EXPECT_FALSE(failure.has_value()) << message;
        ASSERT_EQ(server.Received().size(), 1u);
        EXPECT_EQ(server.Received()[0].clientCertificateDer, chained.leafDer);
        EXPECT_EQ(server.Received()[0].clientChainDer, std::vector<std::string>{chained.intermediateDer});
      } else {
        EXPECT_EQ(failure, HttpsFailure::ClientCertificateRefused) << message;
        EXPECT_EQ(message.rfind("O servidor recusou o certificado do cliente (alerta TLS \"unknown CA\"): ", 0), 0u)
            << message;
        EXPECT_NE(message.find(" Detalhe: "), std::string::npos) << message;  // libcurl's own text follows
        EXPECT_TRUE(server.Received().empty());
      }
    }
  }
}

// Which server certificates are taken, with and without the waiver, and
// what the user is told about those that are not.
TEST_F(HttpsClientTest, ServerCertificateChecks) {
  const auto& pki = ServerCertificates();
  const std::string untrusted = "O certificado do servidor não é de uma autoridade confiável: ponha na pasta \"" +
                                trust_.Path().string() + "\" os certificados raiz e intermediários da ICP-Brasil";
  const std::string wrongName = std::string("O certificado do servidor não é do endereço \"") + kHomologationHost + "\".";
  const std::string outOfDate =
      "O certificado do servidor está fora do prazo de validade: confira a data e a hora deste computador.";
  struct Case {
    const char* what;
    const ServerIdentity& identity;
    bool caInTrustFolder;
    bool waive;
    std::optional<HttpsFailure> failure;
    std::string sentence;
  } cases[] = {
      {"trusted through the folder", pki.homologation, true, false, std::nullopt, ""},
      {"CA not in the folder nor the system", pki.homologation, false, false, HttpsFailure::ServerNotTrusted, untrusted},
      {"CA not trusted, waiver given", pki.homologation, false, true, HttpsFailure::ServerNotTrusted, untrusted},
      {"self-signed", pki.untrusted, true, false, HttpsFailure::ServerNotTrusted, untrusted},
      {"self-signed, waiver given", pki.untrusted, true, true, HttpsFailure::ServerNotTrusted, untrusted},
      {"wrong host name", pki.wrongName, true, false, HttpsFailure::ServerNameMismatch, wrongName},
      {"wrong host name, waiver given", pki.wrongName, true, true, std::nullopt, ""},
      {"expired", pki.expired, true, false, HttpsFailure::ServerOutOfDate, outOfDate},
      {"expired, waiver given", pki.expired, true, true, std::nullopt, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    if (!c.caInTrustFolder) fs::remove(trust_ / "ca.pem");
    auto server = Serve(c.identity, [](const auto&) { return SoapAnswer(); });
    HttpsRequest request = Request(server->Port());
    request.waiveHostNameAndDates = c.waive;
    std::string message;
    const auto failure = FailureOf(request, &message);
    EXPECT_EQ(failure, c.failure) << message;
    EXPECT_EQ(server->Received().size(), c.failure ? 0u : 1u);
    if (c.failure) {
      EXPECT_EQ(message.rfind(c.sentence, 0), 0u) << message;
      EXPECT_NE(message.find(" Detalhe: SSL"), std::string::npos) << message;  // libcurl's own text follows
    }
    WriteFile(trust_ / "ca.pem", pki.caPem);
  }
}

// The trust folder as ICP-Brasil and the carriers' tools fill it: PEM of
// one or more certificates, DER of exactly one under any of the four names.
TEST_F(HttpsClientTest, TheTrustFolderReadsPemAndDer) {
  const std::string& caPem = ServerCertificates().caPem;
  const std::string otherPem = ChainedCertificates().rootPem;
  struct Case {
    const char* what;
    const char* name;
    std::string bytes;
    bool trusted;
    bool noted;
  } cases[] = {
      {"PEM, the CA second of two", "cadeia.pem", otherPem + caPem, true, false},
      {"PEM with text around it", "raiz.cer", "Emitido por: Raiz de Teste\n" + caPem + "fim\n", true, false},
      {"DER named .crt, as ICP-Brasil publishes its roots", "raiz.crt", CaDer(), true, false},
      {"DER named .der", "RAIZ.DER", CaDer(), true, false},
      {"two DER certificates in one file", "raiz.crt", CaDer() + CaDer(), false, true},
      {"DER cut short", "raiz.cer", CaDer().substr(0, CaDer().size() - 1), false, true},
      {"a PEM line and nothing readable", "raiz.pem", "-----BEGIN CERTIFICATE-----\nAAAA\n-----END CERTIFICATE-----\n",
       false, true},
      {"another name is not looked at", "raiz.txt", caPem, false, false},
  };
  fs::remove(trust_ / "ca.pem");
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    WriteFile(trust_ / c.name, c.bytes);
    auto server = Serve(ServerCertificates().homologation, [](const auto&) { return SoapAnswer(); });
    HttpsRequest request = Request(server->Port());
    std::vector<std::string> notes;
    request.note = [&](const std::string& note) { notes.push_back(note); };
    std::string message;
    const auto failure = FailureOf(request, &message);
    EXPECT_EQ(failure, c.trusted ? std::nullopt : std::optional(HttpsFailure::ServerNotTrusted)) << message;
    ASSERT_EQ(notes.size(), c.noted ? 1u : 0u);
    if (c.noted) {
      EXPECT_NE(notes[0].find("\"" + (trust_ / c.name).string() + "\""), std::string::npos) << notes[0];
    }
    fs::remove(trust_ / c.name);
  }
}

// One store for the process: built again when the trust folder changes, and
// never touched by a call's waiver.
TEST_F(HttpsClientTest, TheTrustStoreIsKeptUntilItsSourcesChange) {
  const auto& pki = ServerCertificates();
  struct Step {
    const char* what;
    std::function<void()> change;
    const ServerIdentity& identity;
    bool waive;
    std::optional<HttpsFailure> failure;
    bool rebuilt;
  } steps[] = {
      {"first call", [] {}, pki.homologation, false, std::nullopt, true},
      {"nothing changed", [] {}, pki.homologation, false, std::nullopt, false},
      {"the CA removed", [&] { fs::remove(trust_ / "ca.pem"); }, pki.homologation, false,
       HttpsFailure::ServerNotTrusted, true},
      {"the CA added as DER", [&] { WriteFile(trust_ / "raiz.crt", CaDer()); }, pki.homologation, false, std::nullopt,
       true},
      {"the file rewritten in place with another certificate",
       [&] { WriteFile(trust_ / "raiz.crt", ChainedCertificates().rootDer); }, pki.homologation, false,
       HttpsFailure::ServerNotTrusted, true},
      {"the CA back", [&] { WriteFile(trust_ / "raiz.crt", CaDer()); }, pki.homologation, false, std::nullopt, true},
      {"an expired server, waiver given", [] {}, pki.expired, true, std::nullopt, false},
      {"an expired server, no waiver", [] {}, pki.expired, false, HttpsFailure::ServerOutOfDate, false},
  };
  for (const Step& step : steps) {
    SCOPED_TRACE(step.what);
    step.change();
    const std::uint64_t before = HttpsTrustStoreBuilds();
    auto server = Serve(step.identity, [](const auto&) { return SoapAnswer(); });
    HttpsRequest request = Request(server->Port());
    request.waiveHostNameAndDates = step.waive;
    std::string message;
    EXPECT_EQ(FailureOf(request, &message), step.failure) << message;
    EXPECT_EQ(HttpsTrustStoreBuilds() - before, step.rebuilt ? 1u : 0u);
  }
}

TEST_F(HttpsClientTest, RepliesOfEveryStatusAreHandedBack) {
  struct Case {
    int status;
    const char* reason;
    const char* contentType;
    const char* contentEncoding;
  } cases[] = {{200, "OK", "text/xml", ""},
               {404, "Not Found", "text/html", ""},
               {500, "Internal Server Error", "text/xml", ""},
               {200, "OK", "application/soap+xml", "gzip"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.status);
    auto server = Serve(ServerCertificates().homologation, [&](const auto&) {
      Answer answer;
      answer.status = c.status;
      answer.reason = c.reason;
      answer.headers = {{"Content-Type", c.contentType}};
      if (*c.contentEncoding) answer.headers.push_back({"Content-Encoding", c.contentEncoding});
      answer.body = "corpo";
      return answer;
    });
    const HttpsReply reply = PostHttps(Request(server->Port()));
    EXPECT_EQ(reply.status, c.status);
    EXPECT_EQ(reply.reason, c.reason);
    EXPECT_EQ(reply.contentType, c.contentType);
    EXPECT_EQ(reply.contentEncoding, c.contentEncoding);
    EXPECT_EQ(reply.body, "corpo");  // as it came: nothing is decoded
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
  const std::string address = "127.0.0.1:" + std::to_string(loopback::PortOf(listening));
  const HttpsProxy proxy{address, "", ""};
  const struct {
    const char* what;
    const HttpsProxy* proxy;
    HttpsFailure failure;
    std::string message;
  } cases[] = {
      {"the server", nullptr, HttpsFailure::Timeout,
       "Tempo esgotado: a conexão com o servidor não se completou em 300 ms. A rede ou o servidor está lento: tente de "
       "novo mais tarde."},
      {"the proxy", &proxy, HttpsFailure::ProxyUnreachable,
       "O proxy \"" + address + "\" não aceitou a conexão em 300 ms: confira o endereço e a porta do proxy. Detalhe: "},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    HttpsRequest request = Request(loopback::PortOf(listening));
    request.limits.connectTimeout = std::chrono::milliseconds(300);
    if (c.proxy) request.connectTo.clear();
    request.proxy = c.proxy;
    std::string message;
    EXPECT_EQ(FailureOf(request, &message), c.failure) << message;
    if (c.proxy) {
      EXPECT_EQ(message.rfind(c.message, 0), 0u) << message;
    } else {
      EXPECT_EQ(message, c.message);
    }
  }
}

// Which side a connection failed on, and what the user can do about it:
// the server's name or port, the proxy's, or the host behind the proxy.
TEST_F(HttpsClientTest, ConnectionFailuresSayWhichSideFailed) {
  const std::string host = std::string("\"") + kHomologationHost + "\"";
  const std::string setTheProxy =
      "confira a rede deste computador ou, se ela só chega à internet por um proxy, configure o proxy.";
  // A port nothing listens at.
  const int closed = [] {
    const loopback::Socket listening = loopback::ListenOnLoopback();
    return loopback::PortOf(listening);
  }();
  const std::string closedAddress = "127.0.0.1:" + std::to_string(closed);
  struct Case {
    const char* what;
    std::vector<std::string> connectTo;  // without a proxy
    std::string proxyAddress;            // "": none
    int unroutedStatus;                  // of a loopback proxy that leads nowhere; 0: none
    HttpsFailure failure;
    std::string sentence;
  } cases[] = {
      // A name with an empty label fails in the resolver itself, without asking the network.
      {"the server's name is not found", {std::string(kHomologationHost) + ":443:servidor..invalid:443"}, "", 0,
       HttpsFailure::NameNotResolved, "O endereço de " + host + " não foi encontrado: " + setTheProxy},
      {"nothing listens at the server's port", {std::string(kHomologationHost) + ":443:127.0.0.1:" + std::to_string(closed)},
       "", 0, HttpsFailure::Connect, "Não foi possível conectar a " + host + " na porta 443: " + setTheProxy},
      {"the proxy's name is not found", {}, "proxy..invalid:3128", 0, HttpsFailure::ProxyUnreachable,
       "O endereço do proxy \"proxy..invalid:3128\" não foi encontrado: confira o nome e a porta do proxy."},
      {"the proxy's name is not found, written with credentials", {}, "http://usuario:s3nh%40@proxy..invalid:3128", 0,
       HttpsFailure::ProxyUnreachable,
       "O endereço do proxy \"http://proxy..invalid:3128\" não foi encontrado: confira o nome e a porta do proxy."},
      {"nothing listens at the proxy's port", {}, closedAddress, 0, HttpsFailure::ProxyUnreachable,
       "Não foi possível conectar ao proxy \"" + closedAddress + "\": confira o endereço e a porta do proxy."},
      {"the proxy cannot reach the host", {}, "", 503, HttpsFailure::TunnelRefused,
       "O proxy não conseguiu chegar a " + host + " na porta 443 (HTTP 503): peça a quem administra o proxy que "
       "confira o acesso dele a esse endereço."},
      {"the proxy does not allow the host", {}, "", 403, HttpsFailure::TunnelRefused,
       "O proxy não permite a conexão com " + host + " na porta 443 (HTTP 403): peça a quem administra o proxy que "
       "libere esse endereço."},
  };
  const mdfe::testsupport::ScopedEnvironment https("https_proxy", std::nullopt), upper("HTTPS_PROXY", std::nullopt),
      all("all_proxy", std::nullopt), allUpper("ALL_PROXY", std::nullopt);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    std::unique_ptr<loopback::ConnectProxy> loopbackProxy;
    std::string address = c.proxyAddress;
    if (c.unroutedStatus) {
      loopback::ProxyOptions options;  // no routes: every target refused
      options.unroutedStatus = c.unroutedStatus;
      loopbackProxy = std::make_unique<loopback::ConnectProxy>(options);
      address = "127.0.0.1:" + std::to_string(loopbackProxy->Port());
    }
    HttpsRequest request = Request(closed);
    request.connectTo = c.connectTo;
    const HttpsProxy proxy{address, "usuario", "s3nh@"};
    if (!address.empty()) request.proxy = &proxy;
    std::string message;
    EXPECT_EQ(FailureOf(request, &message), c.failure) << message;
    EXPECT_EQ(message.rfind(c.sentence + " Detalhe: ", 0), 0u) << message;
    EXPECT_EQ(message.find("s3nh"), std::string::npos);
    if (loopbackProxy) {
      ASSERT_EQ(loopbackProxy->Received().size(), 1u);
      EXPECT_EQ(loopbackProxy->Received()[0].status, c.unroutedStatus);
    }
  }

  // The system's proxy, written with its credentials, unless no_proxy leaves the host out.
  const struct {
    const char* what;
    const char* noProxy;  // nullptr: not set
    HttpsFailure failure;
    std::string sentence;
  } system[] = {
      {"https_proxy: nothing listens at its port", nullptr, HttpsFailure::ProxyUnreachable,
       "Não foi possível conectar ao proxy de https_proxy (\"http://" + closedAddress +
           "\"): confira o endereço e a porta do proxy."},
      {"https_proxy, the host in no_proxy's domains", "localhost, .svrs.rs.gov.br", HttpsFailure::Connect,
       "Não foi possível conectar a " + host + " na porta 443: " + setTheProxy},
  };
  for (const auto& c : system) {
    SCOPED_TRACE(c.what);
    const mdfe::testsupport::ScopedEnvironment variable("https_proxy", "http://usuario:s3nh%40@" + closedAddress);
    const mdfe::testsupport::ScopedEnvironment none("no_proxy", c.noProxy ? std::optional<std::string>(c.noProxy)
                                                                          : std::nullopt),
        noneUpper("NO_PROXY", std::nullopt);
    HttpsRequest request = Request(closed);
    std::string message;
    EXPECT_EQ(FailureOf(request, &message), c.failure) << message;
    EXPECT_EQ(message.rfind(c.sentence + " Detalhe: ", 0), 0u) << message;
    EXPECT_EQ(message.find("s3nh"), std::string::npos);
  }
}

// A proxy from the system's settings (https_proxy, with the credentials in
// its URL): they go with the first tunnel request, and a refusal says where
// they came from.
TEST_F(HttpsClientTest, TheSystemsProxySettingAndItsCredentials) {
  const struct {
    const char* what;
    const char* credentials;  // in the URL, escaped
    std::optional<HttpsFailure> failure;
    const char* sentence;
    const char* received;  // the Basic credentials the proxy saw last
  } cases[] = {
      {"right", "usuario:s3nh%40@", std::nullopt, "", "usuario:s3nh@"},
      {"a wrong password", "usuario:errada@", HttpsFailure::ProxyAuthentication,
       "O proxy recusou o usuário e a senha de https_proxy (HTTP 407).", "usuario:errada"},
      {"none", "", HttpsFailure::ProxyAuthentication,
       "O proxy pede autenticação (HTTP 407), e nenhum usuário e senha foram informados.", ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    auto server = Serve(ServerCertificates().homologation, [](const auto&) { return SoapAnswer("<via-proxy/>"); });
    loopback::ProxyOptions options;
    options.routes = {{std::string(kHomologationHost) + ":443", server->Port()}};
    options.auth = ProxyAuth::Basic;
    options.userName = "usuario";
    options.password = "s3nh@";
    loopback::ConnectProxy proxy(options);
    const mdfe::testsupport::ScopedEnvironment https("https_proxy", "http://" + std::string(c.credentials) +
                                                                        "127.0.0.1:" + std::to_string(proxy.Port()));
    const mdfe::testsupport::ScopedEnvironment upper("HTTPS_PROXY", std::nullopt), all("all_proxy", std::nullopt),
        allUpper("ALL_PROXY", std::nullopt), none("no_proxy", std::nullopt), noneUpper("NO_PROXY", std::nullopt);
    HttpsRequest request = Request(server->Port());
    request.connectTo.clear();
    std::string message;
    EXPECT_EQ(FailureOf(request, &message), c.failure) << message;
    if (c.failure) {
      EXPECT_EQ(message.rfind(std::string(c.sentence) + " Detalhe: ", 0), 0u) << message;
    }
    EXPECT_EQ(message.find("errada"), std::string::npos);
    ASSERT_FALSE(proxy.Received().empty());
    EXPECT_EQ(proxy.Received().back().credentials, c.received);
    EXPECT_EQ(server->Received().size(), c.failure ? 0u : 1u);
  }
}

// Whether the server asked for the client certificate, in the handshake
// under both versions or, as a server does for one path, by a renegotiation
// once the request has come: the transport tells an HTTP refusal of the
// certificate from any other by it.
TEST_F(HttpsClientTest, TheReplySaysWhetherTheServerAskedForTheCertificate) {
  const struct {
    const char* what;
    TlsVersions versions;
    bool asks, afterTheRequest;
  } cases[] = {
      {"in the handshake, TLS 1.2", TlsVersions::Only12, true, false},
      {"in the handshake, TLS 1.3", TlsVersions::Only13, true, false},
      {"by a renegotiation after the request, TLS 1.2", TlsVersions::Only12, true, true},
      {"not at all", TlsVersions::Both, false, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    loopback::ServerOptions options;
    options.certificatePem = ServerCertificates().homologation.certificatePem;
    options.keyPem = ServerCertificates().homologation.keyPem;
    options.maxRequests = 1;
    options.versions = c.versions;
    options.requireClientCertificate = c.asks;
    options.askClientCertificateAfterRequest = c.afterTheRequest;
    HttpsServer server(options, [](const auto&) {
      Answer answer = SoapAnswer();
      answer.status = 400;
      answer.reason = "Bad Request";
      return answer;
    });
    const HttpsReply reply = PostHttps(Request(server.Port()));
    EXPECT_EQ(reply.status, 400);
    EXPECT_EQ(reply.clientCertificateRequested, c.asks);
    ASSERT_EQ(server.Received().size(), 1u);
    EXPECT_EQ(server.Received()[0].clientCertificateDer, c.asks ? Client().der : "");
  }
}

// Proxies as carriers have them: none asking, Basic or Digest, Negotiate
// beside Basic or alone, NTLM, one that closes the connection after each
// 407 without saying so, one that answers wrong credentials with 401. The
// credentials go to the proxy only, and only when it asks for them; what
// the user is told says what became of them.
TEST_F(HttpsClientTest, ThroughAProxyTheCredentialsGoToTheProxyOnly) {
  const std::string unusable = "que esta biblioteca não faz com usuário e senha: peça a quem administra o proxy que "
                               "aceite também Basic ou Digest.";
  struct Case {
    const char* what;
    ProxyAuth auth;
    const char* userName;
    const char* password;
    std::optional<HttpsFailure> failure;
    std::string sentence;
    const char* scheme;  // of the last tunnel request
    bool closes = false;        // the proxy closes the connection after each 407
    int refusalStatus = 407;    // what it answers wrong credentials with
    int lastConnection = 0;     // the proxy's connection the last tunnel request came on
  } cases[] = {
      {"a proxy that asks nothing", ProxyAuth::None, "usuario", "s3nh@", std::nullopt, "", ""},
      {"Basic", ProxyAuth::Basic, "usuario", "s3nh@", std::nullopt, "", "Basic"},
      {"Digest", ProxyAuth::Digest, "usuario", "s3nh@", std::nullopt, "", "Digest"},
      {"Basic, no credentials", ProxyAuth::Basic, "", "", HttpsFailure::ProxyAuthentication,
       "O proxy pede autenticação (HTTP 407), e nenhum usuário e senha foram informados.", ""},
      {"Basic, a wrong password", ProxyAuth::Basic, "usuario", "errada", HttpsFailure::ProxyAuthentication,
       "O proxy recusou o usuário e a senha informados (HTTP 407).", "Basic"},
      {"Digest, a wrong password", ProxyAuth::Digest, "usuario", "errada", HttpsFailure::ProxyAuthentication,
       "O proxy recusou o usuário e a senha informados (HTTP 407).", "Digest"},
      {"Negotiate beside Basic, with credentials: Basic", ProxyAuth::NegotiateOrBasic, "usuario", "s3nh@",
       std::nullopt, "", "Basic"},
      {"Negotiate alone, with credentials", ProxyAuth::Negotiate, "usuario", "s3nh@",
       HttpsFailure::ProxyAuthentication, "O proxy só aceita autenticação Negotiate (HTTP 407), " + unusable, ""},
      {"Negotiate alone, no credentials, no domain ticket", ProxyAuth::Negotiate, "", "",
       HttpsFailure::ProxyAuthentication,
       "O proxy só aceita autenticação Negotiate (HTTP 407), que não pôde ser feita: este computador não tem um tíquete "
       "Kerberos do domínio. Peça a quem administra o proxy que aceite também Basic ou Digest, com usuário e senha.",
       ""},
      {"NTLM alone, a wrong password", ProxyAuth::Ntlm, "usuario", "errada", HttpsFailure::ProxyAuthentication,
       "O proxy recusou o usuário e a senha informados (HTTP 407).", "NTLM"},
      {"closes after its 407, Basic: again on a new connection", ProxyAuth::Basic, "usuario", "s3nh@", std::nullopt,
       "", "Basic", true, 407, 1},
      {"closes after its 407, Digest: again on a new connection", ProxyAuth::Digest, "usuario", "s3nh@",
       std::nullopt, "", "Digest", true, 407, 1},
      {"closes after its 407, Basic, a wrong password", ProxyAuth::Basic, "usuario", "errada",
       HttpsFailure::ProxyAuthentication, "O proxy recusou o usuário e a senha informados (HTTP 407).", "Basic",
       true, 407, 1},
      {"closes after its 407, Basic, no credentials", ProxyAuth::Basic, "", "", HttpsFailure::ProxyAuthentication,
       "O proxy pede autenticação (HTTP 407), e nenhum usuário e senha foram informados.", "", true},
      {"closes after its 407, NTLM alone", ProxyAuth::Ntlm, "usuario", "s3nh@", HttpsFailure::ProxyAuthentication,
       "O proxy só aceita autenticação NTLM e encerra a conexão depois de cada resposta 407, mas o NTLM precisa de "
       "uma só conexão do começo ao fim (HTTP 407): peça a quem administra o proxy que aceite também Basic ou Digest.",
       "", true},
      {"wrong credentials answered with 401", ProxyAuth::Basic, "usuario", "errada",
       HttpsFailure::ProxyAuthentication, "O proxy recusou o usuário e a senha informados (HTTP 401).", "Basic", false,
       401},
  };
  // No Kerberos ticket for Negotiate, whoever runs the tests.
  const mdfe::testsupport::ScopedEnvironment noTicket("KRB5CCNAME", "FILE:" + (trust_ / "sem-ticket").string());
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    auto server = Serve(ServerCertificates().homologation, [](const auto&) { return SoapAnswer("<via-proxy/>"); });
    loopback::ProxyOptions options;
    options.routes = {{std::string(kHomologationHost) + ":443", server->Port()}};
    options.auth = c.auth;
    options.userName = "usuario";
    options.password = "s3nh@";
    options.closeAfterChallenge = c.closes;
    options.refusalStatus = c.refusalStatus;
    loopback::ConnectProxy proxy(options);

    HttpsRequest request = Request(server->Port());
    request.connectTo.clear();  // the proxy alone knows where the host is
    const HttpsProxy settings{"127.0.0.1:" + std::to_string(proxy.Port()), c.userName, c.password};
    request.proxy = &settings;
    std::string message;
    EXPECT_EQ(FailureOf(request, &message), c.failure) << message;
    if (c.failure) {
      EXPECT_EQ(message.rfind(c.sentence + " Detalhe: ", 0), 0u) << message;
      if (*c.password) {
        EXPECT_EQ(message.find(c.password), std::string::npos);
      }
    }

    const auto tunnels = proxy.Received();
    ASSERT_FALSE(tunnels.empty());
    for (const auto& t : tunnels) {
      EXPECT_EQ(t.head.method, "CONNECT");
      EXPECT_EQ(t.head.target, std::string(kHomologationHost) + ":443");
      if (c.auth == ProxyAuth::Negotiate) {
        EXPECT_FALSE(t.head.Has("Proxy-Authorization"));  // nothing it could take was offered to it
      }
    }
    EXPECT_EQ(tunnels.back().scheme, c.scheme);
    EXPECT_EQ(tunnels.back().routed, !c.failure);
    EXPECT_EQ(tunnels.back().connection, c.lastConnection);
    if (c.auth == ProxyAuth::None) {
      EXPECT_EQ(tunnels.size(), 1u);
      EXPECT_FALSE(tunnels[0].head.Has("Proxy-Authorization"));
    }
    if (c.auth != ProxyAuth::None && !c.failure) {
      EXPECT_TRUE(tunnels.back().authenticated);
    }
    if ((c.auth == ProxyAuth::Basic || c.auth == ProxyAuth::NegotiateOrBasic) && !c.failure) {
      EXPECT_EQ(tunnels.back().credentials, "usuario:s3nh@");
    }
    if (c.auth == ProxyAuth::Digest) {
      for (const auto& t : tunnels) EXPECT_EQ(t.head.Header("Proxy-Authorization").find("s3nh@"), std::string::npos);
    }
    const auto received = server->Received();
    ASSERT_EQ(received.size(), c.failure ? 0u : 1u);
    for (const auto& r : received) {
      EXPECT_FALSE(r.head.Has("Authorization"));
      EXPECT_FALSE(r.head.Has("Proxy-Authorization"));
      EXPECT_EQ(r.clientCertificateDer, Client().der);
    }
  }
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
