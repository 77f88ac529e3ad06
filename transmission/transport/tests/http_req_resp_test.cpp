// The transport against the loopback server: the headers it sends, what it
// makes of the reply's status and Content-Type, and that nothing leaves
// without a client certificate.
#include "transmission/transport/http_req_resp.h"

#include <gtest/gtest.h>

#include "loopback/https_server.h"
#include "loopback/testsupport/server_pki.h"
#include "platform/certpicker/testsupport/test_store.h"
#include "platform/certpicker/win_cert_storage.h"
#include "testsupport/error_of.h"
#include "testsupport/files.h"
#include "transmission/transport/notes.h"

namespace mdfe::transmission {
namespace {

using loopback::Answer;
using loopback::testsupport::kHomologationHost;
using loopback::testsupport::ServerCertificates;
using mdfe::testsupport::ErrorOf;
using mdfe::testsupport::WriteFile;

// The homologation host name is kept in the URL while Prepare's connectTo sends the connection to
// the loopback port.
const std::string kUrl = std::string("https://") + kHomologationHost + "/ws/MDFeStatusServico/MDFeStatusServico.asmx";

class TransportTest : public ::testing::Test {
protected:
  // The server's CA root goes into a CA folder beside the store so the transport trusts the
  // loopback server. The fourth test points trustFolder elsewhere to see the failure. storage_
  // reads the MY system store, from which Prepare's hook takes row A.
  void SetUp() override {
    store_.PutStandardRows();
    std::filesystem::create_directories(store_.Store().parent_path() / "CA");
    WriteFile(store_.Store().parent_path() / "CA" / "raiz.pem", ServerCertificates().caPem);
    storage_.SetSystemStores(u"MY");
  }

  // How the server asks for the client certificate.
  enum class Asks { InTheHandshake, AfterTheRequest, Never };

  // Replaces any earlier server. Every request up to maxRequests gets the same answer. Asks::Never
  // drops the demand for a client certificate. AfterTheRequest asks for it once the request has
  // arrived and limits the server to TLS 1.2.
  void Serve(Answer answer, int maxRequests = 1, Asks asks = Asks::InTheHandshake) {
    loopback::ServerOptions options;
    options.certificatePem = ServerCertificates().homologation.certificatePem;
    options.keyPem = ServerCertificates().homologation.keyPem;
    options.maxRequests = maxRequests;
    options.requireClientCertificate = asks != Asks::Never;
    options.askClientCertificateAfterRequest = asks == Asks::AfterTheRequest;
    if (asks == Asks::AfterTheRequest) options.versions = loopback::TlsVersions::Only12;
    server_ = std::make_unique<loopback::HttpsServer>(options, [answer](const auto&) { return answer; });
  }

  // A transport to the loopback server whose hook binds row A.
  void Prepare(THTTPReqResp& transport) {
    // Execute sends to this URL, with SoapAction in the header and the transport's UTF-8
    // Content-Type.
    transport.URL = kUrl;
    transport.SoapAction = "http://www.portalfiscal.inf.br/mdfe/wsdl/MDFeStatusServico/mdfeStatusServicoMDF";
    transport.UseUTF8InHeader = true;
    transport.Settings.connectTo = {std::string(kHomologationHost) + ":443:127.0.0.1:" + std::to_string(server_->Port())};
    transport.OnBeforePost = [this](THTTPReqResp&, HttpRequest& request) {
      // ASSERT inside the hook fails the test at once if row A cannot be bound.
      ASSERT_TRUE(request.SetClientCertificate(*storage_.Certificates(platform::testsupport::kRowA)));
    };
  }

  platform::testsupport::TestStore store_;
  platform::TSvWinCertStorage storage_;
  std::unique_ptr<loopback::HttpsServer> server_;
};

// The body is always "<resposta/>". Content-Encoding is sent only when given, so default replies
// carry none.
Answer Soap(int status = 200, std::string reason = "OK", std::string contentType = "application/soap+xml",
           std::string contentEncoding = "") {
  Answer answer;
  answer.status = status;
  answer.reason = std::move(reason);
  answer.headers = {{"Content-Type", std::move(contentType)}};
  if (!contentEncoding.empty()) answer.headers.push_back({"Content-Encoding", std::move(contentEncoding)});
  answer.body = "<resposta/>";
  return answer;
}

TEST_F(TransportTest, SendsTheQuotedActionAndItsOwnContentTypeUnlessTheHookReplacesIt) {
  // Two requests are allowed because both loop passes go to the same server.
  Serve(Soap(), 2);
  for (const bool replace : {false, true}) {
    THTTPReqResp transport;
    Prepare(transport);
    // The binding hook is copied before OnBeforePost is reassigned, so the wrapper calls the
    // original hook and not itself.
    auto bind = transport.OnBeforePost;
    transport.OnBeforePost = [&](THTTPReqResp& t, HttpRequest& request) {
      // The lowercase header name with replace true must still replace the transport's own
      // Content-Type, as the second request shows.
      if (replace) request.HttpAddRequestHeaders("content-type: application/soap+xml; charset=utf-8", true);
      bind(t, request);
    };
    // Execute appends the reply to what the stream already holds, so "pedido|" must survive.
    std::string stream = "pedido|";
    transport.Execute("<envelope/>\r\n", stream);
    EXPECT_EQ(stream, "pedido|<resposta/>");
  }
  const auto received = server_->Received();
  ASSERT_EQ(received.size(), 2u);
  for (const auto& r : received) {
    EXPECT_EQ(r.head.Header("SOAPAction"),
              "\"http://www.portalfiscal.inf.br/mdfe/wsdl/MDFeStatusServico/mdfeStatusServicoMDF\"");
    // The body leaves unchanged, CR LF included.
    EXPECT_EQ(r.body, "<envelope/>\r\n");
    EXPECT_EQ(r.clientCertificateDer, platform::testsupport::Certificates().certADer);
  }
  EXPECT_EQ(received[0].head.Header("Content-Type"), "text/xml; charset=utf-8");
  EXPECT_EQ(received[1].head.Header("Content-Type"), "application/soap+xml; charset=utf-8");
}

// Only 200 and 500 with a SOAP Content-Type read as replies; 500 can carry a fault. 302 is refused
// despite its SOAP type. The type check keeps the received value's case. "Identity" encoding
// passes, so encodings are compared without case. The refused prefix is added to 400 and 403 only
// when the server asked for the certificate, in the handshake or after the request. A 403 without
// the ask gets its own prefix, and a 400 without the ask gets none.
TEST_F(TransportTest, StatusAndContentTypeOfTheReply) {
  const std::string url = "'https://mdfe-homologacao.svrs.rs.gov.br/ws/MDFeStatusServico/MDFeStatusServico.asmx'";
  const std::string refused =
      "O servidor recusou o certificado do cliente: confira se o certificado escolhido é o da empresa, se está na "
      "validade e se o arquivo dele no repositório de certificados traz a cadeia de certificação (as AC "
      "intermediárias). ";
  const std::string mayRequire =
      "O servidor negou o acesso sem ter pedido o certificado do cliente, que a autoridade pode exigir: confira se o "
      "endereço do serviço é o da autoridade e se o certificado escolhido é o da empresa. ";
  const struct {
    Answer answer;
    std::string error;  // "" : read like a success
    Asks asks = Asks::InTheHandshake;
  } cases[] = {
      {Soap(200), ""},
      {Soap(500, "Internal Server Error"), ""},
      {Soap(404, "Not Found", "text/html"), "Not Found (404) - 'https://mdfe-homologacao.svrs.rs.gov.br/ws/"
                                            "MDFeStatusServico/MDFeStatusServico.asmx'"},
      {Soap(302, "Found"), "Found (302) - 'https://mdfe-homologacao.svrs.rs.gov.br/ws/MDFeStatusServico/"
                           "MDFeStatusServico.asmx'"},
      {Soap(200, "OK", "text/html; charset=utf-8"),
       "Received content of invalid Content-Type setting: text/html; charset=utf-8 - SOAP expects \"text/xml\""},
      {Soap(500, "Internal Server Error", "Text/Plain"),
       "Received content of invalid Content-Type setting: Text/Plain - SOAP expects \"text/xml\""},
      // Compression is never asked for: compressed octets are no reply.
      {Soap(200, "OK", "application/soap+xml", "gzip"),
       "O servidor enviou a resposta codificada (Content-Encoding: gzip), o que não foi pedido; a resposta não pôde "
       "ser lida."},
      {Soap(200, "OK", "application/soap+xml", "Identity"), ""},
      // The certificate refused at the HTTP level, as nginx and IIS answer.
      {Soap(400, "Bad Request", "text/html"), refused + "Bad Request (400) - " + url},
      {Soap(403, "Forbidden", "text/html"), refused + "Forbidden (403) - " + url},
      {Soap(403, "Forbidden", "text/html"), refused + "Forbidden (403) - " + url, Asks::AfterTheRequest},
      {Soap(403, "Forbidden", "text/html"), mayRequire + "Forbidden (403) - " + url, Asks::Never},
      {Soap(400, "Bad Request", "text/html"), "Bad Request (400) - " + url, Asks::Never},
  };
  // One server per case, answering a single request.
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.answer.status << ", asks " << static_cast<int>(c.asks));
    Serve(c.answer, 1, c.asks);
    THTTPReqResp transport;
    Prepare(transport);
    std::string stream;
    EXPECT_EQ(ErrorOf<TransportError>([&] { transport.Execute("x", stream); }), c.error);
    // On error the stream stays empty: nothing of the reply is written.
    EXPECT_EQ(stream, c.error.empty() ? "<resposta/>" : "");
  }
}

// The error starts with the untrusted-server text and names both the URL and the SOAPAction, each
// after its label.
TEST_F(TransportTest, AFailingExchangeNamesTheUrlAndTheAction) {
  Serve(Soap());
  THTTPReqResp transport;
  Prepare(transport);
  transport.Settings.trustFolder = store_.Root();  // no CA there: the server is not trusted
  std::string stream;
  const std::string error = ErrorOf<TransportError>([&] { transport.Execute("x", stream); });
  EXPECT_EQ(error.rfind("O certificado do servidor não é de uma autoridade confiável: ", 0), 0u) << error;
  EXPECT_NE(error.find(" - URL:" + kUrl + " - SOAPAction:" + transport.SoapAction), std::string::npos) << error;
}

// A hook's Cancel reason becomes the error. A hook that binds nothing, or no hook at all, gives
// the standard cancellation text.
TEST_F(TransportTest, NothingIsSentWithoutAClientCertificate) {
  Serve(Soap());
  const struct {
    const char* what;
    THTTPReqResp::TBeforePostEvent hook;
    const char* error;
  } cases[] = {
      {"the hook cancels", [](THTTPReqResp&, HttpRequest& r) { r.Cancel("cancelado pelo gancho"); },
       "cancelado pelo gancho"},
      {"the hook binds nothing", [](THTTPReqResp&, HttpRequest&) {},
       "ATENÇÃO: Erro durante a transmissão. O procedimento foi cancelado."},
      {"no hook", nullptr, "ATENÇÃO: Erro durante a transmissão. O procedimento foi cancelado."},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    THTTPReqResp transport;
    Prepare(transport);
    transport.OnBeforePost = c.hook;
    std::string stream;
    EXPECT_EQ(ErrorOf<TransportError>([&] { transport.Execute("x", stream); }), c.error);
  }
  // The server saw no request and no failed handshake in any case.
  EXPECT_TRUE(server_->Received().empty());
  EXPECT_EQ(server_->FailedHandshakes(), 0);
}

TEST_F(TransportTest, ARowWithoutAKeyCannotBeBound) {
  HttpRequest request;
  // Row C has no private key: binding fails and leaves the request without an identity.
  EXPECT_FALSE(request.SetClientCertificate(*storage_.Certificates(platform::testsupport::kRowC)));
  EXPECT_FALSE(request.ClientIdentity().has_value());
}

TEST_F(TransportTest, IgnoringInvalidServerCertificatesIsNoted) {
  Serve(Soap());
  THTTPReqResp transport;
  Prepare(transport);
  // The exchange still succeeds with this flag set. It leaves exactly one note, naming
  // bIgnoreInvalidCerts.
  transport.IgnoreInvalidCerts = true;
  const ScopedNotes notes;
  std::string stream;
  transport.Execute("x", stream);
  ASSERT_EQ(notes.Lines().size(), 1u);
  EXPECT_NE(notes.Lines()[0].find("bIgnoreInvalidCerts"), std::string::npos);
}

}  // namespace
}  // namespace mdfe::transmission
