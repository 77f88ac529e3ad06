// The call flows of every export against the loopback authorizer: the
// envelope that leaves, the element that comes back, the client certificate
// the server saw, the raw exchange, the reply file, the proxy file, and
// every failure with its text and its code.
#include "transmission/calls/service_call.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "call_fixture.h"
#include "platform/dialogs/dialog_selection.h"
#include "platform/dialogs/scripted_dialogs.h"
#include "testsupport/files.h"
#include "testsupport/shell_command.h"
#include "transmission/transport/notes.h"

namespace mdfe::transmission {
namespace {

namespace fs = std::filesystem;
using loopback::Ending;
using loopback::testsupport::ServerCertificates;
using mdfe::testsupport::ReadFile;
using mdfe::testsupport::WriteFile;
using platform::testsupport::Certificates;
using platform::testsupport::kRowA;
using platform::testsupport::kRowB;
using namespace testsupport;

const std::string kBom = "\xEF\xBB\xBF";
const std::string kStatusMessage =
    "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n"
    "<consStatServMDFe xmlns=\"http://www.portalfiscal.inf.br/mdfe\" versao=\"3.00\"><tpAmb>2</tpAmb>"
    "<xServ>STATUS</xServ></consStatServMDFe>\r\n";
const std::string kStatusInEnvelope =
    "<consStatServMDFe xmlns=\"http://www.portalfiscal.inf.br/mdfe\" versao=\"3.00\"><tpAmb>2</tpAmb>"
    "<xServ>STATUS</xServ></consStatServMDFe>";

std::string Envelope(TService service, int iUF, const std::string& message) {
  const std::string ns = std::string(kWebServiceNamespace) + std::string(Definition(service).name);
  return "<?xml version=\"1.0\" encoding=\"utf-8\"?><soap12:Envelope xmlns:xsi=\"http://www.w3.org/2001/"
         "XMLSchema-instance\" xmlns:xsd=\"http://www.w3.org/2001/XMLSchema\" xmlns:soap12=\"http://www.w3.org/"
         "2003/05/soap-envelope\"><soap12:Header><mdfeCabecMsg xmlns=\"" + ns + "\"><cUF>" + std::to_string(iUF) +
         "</cUF><versaoDados>3.00</versaoDados></mdfeCabecMsg></soap12:Header><soap12:Body><mdfeDadosMsg xmlns=\"" +
         ns + "\">" + message + "</mdfeDadosMsg></soap12:Body></soap12:Envelope>\r\n";
}

std::string Error(const std::string& message) { return std::string(kTransmissionErrorPrefix) + message; }

class CallTest : public ::testing::Test {
protected:
  std::shared_ptr<platform::ScriptedDialogPort> port_ = std::make_shared<platform::ScriptedDialogPort>();
  platform::ScopedDialogPort scoped_{port_};
};

TEST_F(CallTest, EveryServiceInBothEnvironmentsTextAndFile) {
  LoopbackAuthorizer authorizer(AnswerEveryService, nullptr, 2 * 2 * kServiceCount);
  authorizer.DefaultRow(kRowB);
  const fs::path in = authorizer.Store().Root() / "pedido.xml", out = authorizer.Store().Root() / "resposta.xml";
  WriteFile(in, kStatusMessage);
  for (const int iTipo : {1, 2}) {
    for (std::size_t i = 0; i < kServiceCount; ++i) {
      const auto service = static_cast<TService>(i);
      SCOPED_TRACE(testing::Message() << Definition(service).name << ", iTipo " << iTipo);
      EXPECT_EQ(TransmitText(service, kStatusMessage, 35, iTipo, "3.00", false, false, authorizer.Direct()),
                std::string(kReplyDeclaration) + ResultElement(service));
      EXPECT_EQ(TransmitFile(service, in.string(), out.string(), 35, iTipo, "3.00", false, false, authorizer.Direct()),
                kReplyWritten);
      EXPECT_EQ(ReadFile(out), kBom + std::string(kReplyDeclaration) + ResultElement(service) + "\r\n");
    }
  }
  const auto received = authorizer.Server().Received();
  ASSERT_EQ(received.size(), 2 * 2 * kServiceCount);
  for (std::size_t n = 0; n < received.size(); ++n) {
    const auto& r = received[n];
    const auto service = static_cast<TService>((n / 2) % kServiceCount);
    const bool production = n < 2 * kServiceCount;
    SCOPED_TRACE(n);
    EXPECT_EQ(r.head.target, Definition(service).path);
    EXPECT_EQ(r.head.Header("Host"), production ? "mdfe.svrs.rs.gov.br" : "mdfe-homologacao.svrs.rs.gov.br");
    EXPECT_EQ(ServiceOf(r), service);
    EXPECT_EQ(r.head.Header("Content-Type"), "application/soap+xml; charset=utf-8");
    EXPECT_EQ(r.body, Envelope(service, 35, kStatusInEnvelope));
    EXPECT_EQ(r.clientCertificateDer, Certificates().certBDer);
  }
  EXPECT_TRUE(port_->Calls().empty());
}

TEST_F(CallTest, ThePostedEnvelopeIsWellFormedWithASignedDocumentInside) {
  LoopbackAuthorizer authorizer;
  authorizer.DefaultRow(kRowA);
  const std::string signedDocument = kBom + "<?xml version=\"1.0\" encoding=\"utf-8\"?><MDFe xmlns=\"http://www."
                                     "portalfiscal.inf.br/mdfe\"><infMDFe Id=\"MDFe1\" versao=\"3.00\"/></MDFe>\r\n";
  TransmitText(TService::MDFeRecepcao, signedDocument, 43, 2, "3.00", false, false, authorizer.Direct());
  ASSERT_EQ(authorizer.Server().Received().size(), 1u);
  const fs::path posted = authorizer.Store().Root() / "posted.xml";
  WriteFile(posted, authorizer.Server().Received()[0].body);
  const auto check = mdfe::testsupport::RunCommand("xmllint --noout " + mdfe::testsupport::Quote(posted));
  EXPECT_EQ(check.status, 0) << check.output;
}

TEST_F(CallTest, LineBreaksOfTheMessageArePostedAsCrLf) {
  LoopbackAuthorizer authorizer;
  authorizer.DefaultRow(kRowA);
  TransmitText(TService::MDFeConsulta, "<consSitMDFe>\n<a/>\r<b/>\n</consSitMDFe>", 35, 2, "3.00", false, false,
               authorizer.Direct());
  ASSERT_EQ(authorizer.Server().Received().size(), 1u);
  const std::string body = authorizer.Server().Received()[0].body;
  EXPECT_NE(body.find("\"><consSitMDFe>\r\n<a/>\r\n<b/>\r\n</consSitMDFe></mdfeDadosMsg>"), std::string::npos)
      << body;
  std::string crlfRemoved = body;
  for (std::size_t at; (at = crlfRemoved.find("\r\n")) != std::string::npos;) crlfRemoved.erase(at, 2);
  EXPECT_EQ(crlfRemoved.find_first_of("\r\n"), std::string::npos);  // no lone CR or LF
  EXPECT_TRUE(body.ends_with("</soap12:Envelope>\r\n"));
}

TEST_F(CallTest, TheClientCertificateIsTheRowPickedInTheDialog) {
  LoopbackAuthorizer authorizer;
  port_->Answer({true, kRowA, false});
  EXPECT_EQ(TransmitText(TService::MDFeStatusServico, kStatusMessage, 35, 2, "3.00", false, false, authorizer.Direct()),
            std::string(kReplyDeclaration) + ResultElement(TService::MDFeStatusServico));
  ASSERT_EQ(authorizer.Server().Received().size(), 1u);
  EXPECT_EQ(authorizer.Server().Received()[0].clientCertificateDer, Certificates().certADer);
}

TEST_F(CallTest, WithoutAClientCertificateNothingIsSent) {
  LoopbackAuthorizer authorizer;
  const fs::path in = authorizer.Store().Root() / "pedido.xml", out = authorizer.Store().Root() / "resposta.xml";
  WriteFile(in, kStatusMessage);
  const std::string none = "ATENÇÃO: Nenhum certificado selecionado. O procedimento foi cancelado.";
  port_->Answer({false, -1, false});
  EXPECT_EQ(TransmitText(TService::MDFeStatusServico, kStatusMessage, 35, 2, "3.00", false, false, authorizer.Direct()),
            Error(none));
  port_->Answer({false, -1, false});
  EXPECT_EQ(TransmitFile(TService::MDFeStatusServico, in.string(), out.string(), 35, 2, "3.00", false, false,
                         authorizer.Direct()),
            kErrorTextWritten);
  EXPECT_EQ(ReadFile(out), Error(none) + "\r\n");
  EXPECT_EQ(port_->MessageTexts(), (std::vector<std::string>{none, none}));
  EXPECT_TRUE(authorizer.Server().Received().empty());
  EXPECT_EQ(authorizer.Server().FailedHandshakes(), 0);
}

TEST_F(CallTest, RawExchangeIsTheRequestThenTheReplyAsReceived) {
  const std::string reply = SoapReply(TService::MDFeStatusServico, ResultElement(TService::MDFeStatusServico)) + "\n";
  LoopbackAuthorizer authorizer([&](const auto&) {
    Answer answer;
    answer.headers = {{"Content-Type", "application/soap+xml"}};
    answer.body = reply;
    return answer;
  });
  authorizer.DefaultRow(kRowA);
  const std::string raw = Envelope(TService::MDFeStatusServico, 35, kStatusInEnvelope) + reply;
  EXPECT_EQ(TransmitText(TService::MDFeStatusServico, kStatusMessage, 35, 2, "3.00", true, false, authorizer.Direct()),
            raw);
  const fs::path in = authorizer.Store().Root() / "pedido.xml", out = authorizer.Store().Root() / "resposta.xml";
  WriteFile(in, kStatusMessage);
  EXPECT_EQ(TransmitFile(TService::MDFeStatusServico, in.string(), out.string(), 35, 2, "3.00", true, false,
                         authorizer.Direct()),
            kReplyWritten);
  EXPECT_EQ(ReadFile(out), kBom + Envelope(TService::MDFeStatusServico, 35, kStatusInEnvelope) +
                               reply.substr(0, reply.size() - 1) + "\r\n");
}

// The decided table: reply body in, result out.
TEST_F(CallTest, TheReplyIsDecodedToWellFormedUtf8) {
  const TService service = TService::MDFeRecepcao;
  const std::string element = "<retEnviMDFe versao=\"3.00\">a &amp;lt; b &lt; c</retEnviMDFe>";
  const struct {
    const char* what;
    std::string body;
    std::string element;  // "": the raw exchange
  } cases[] = {
      {"as markup", SoapReply(service, element), element},
      {"escaped as text", SoapReply(service, "&lt;retEnviMDFe&gt;a &amp;lt; b&lt;/retEnviMDFe&gt;"),
       "<retEnviMDFe>a &lt; b</retEnviMDFe>"},
      {"Latin-1 named entities", SoapReply(service, "<retEnviMDFe>Lote recebido em Bel&eacute;m</retEnviMDFe>"),
       "<retEnviMDFe>Lote recebido em Belém</retEnviMDFe>"},
      {"not at all", SoapReply(service, "<retConsSitMDFe/>"), ""},
      {"prefixed", SoapReply(service, "<m:retEnviMDFe xmlns:m=\"u\">x</m:retEnviMDFe>"), ""},
      {"without its end tag", SoapReply(service, "<retEnviMDFe>x"), ""},
      {"not UTF-8", SoapReply(service, "<retEnviMDFe>Bel\xE9m</retEnviMDFe>"), ""},
      {"the first of two", SoapReply(service, "<retEnviMDFe>1</retEnviMDFe><retEnviMDFe>2</retEnviMDFe>"),
       "<retEnviMDFe>1</retEnviMDFe>"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    LoopbackAuthorizer authorizer([&](const auto&) {
      Answer answer;
      answer.headers = {{"Content-Type", "application/soap+xml"}};
      answer.body = c.body;
      return answer;
    });
    authorizer.DefaultRow(kRowA);
    // The request names the element too; only the reply is searched.
    const std::string message = "<enviMDFe><!-- <retEnviMDFe>pedido</retEnviMDFe> --></enviMDFe>";
    const std::string result = TransmitText(service, message, 35, 2, "3.00", false, false, authorizer.Direct());
    if (c.element.empty())
      EXPECT_EQ(result, Envelope(service, 35, message) + c.body);
    else
      EXPECT_EQ(result, std::string(kReplyDeclaration) + c.element);
  }
}

TEST_F(CallTest, ARawReplyThatIsNotUtf8IsWrittenAsItCame) {
  const std::string reply = SoapReply(TService::MDFeConsulta, "<retConsSitMDFe>S\xE3o Paulo</retConsSitMDFe>");
  LoopbackAuthorizer authorizer([&](const auto&) {
    Answer answer;
    answer.headers = {{"Content-Type", "application/soap+xml; charset=iso-8859-1"}};
    answer.body = reply;
    return answer;
  });
  authorizer.DefaultRow(kRowA);
  const fs::path in = authorizer.Store().Root() / "pedido.xml", out = authorizer.Store().Root() / "resposta.xml";
  WriteFile(in, "<consSitMDFe/>");
  EXPECT_EQ(TransmitFile(TService::MDFeConsulta, in.string(), out.string(), 35, 2, "3.00", false, false,
                         authorizer.Direct()),
            kReplyWritten);
  EXPECT_EQ(ReadFile(out), Envelope(TService::MDFeConsulta, 35, "<consSitMDFe/>") + reply + "\r\n");
}

TEST_F(CallTest, ASoapFaultIsReadLikeAReply) {
  const std::string fault = "<soap:Envelope xmlns:soap=\"http://www.w3.org/2003/05/soap-envelope\"><soap:Body>"
                            "<soap:Fault><soap:Reason><soap:Text>falhou</soap:Text></soap:Reason></soap:Fault>"
                            "</soap:Body></soap:Envelope>";
  LoopbackAuthorizer authorizer([&](const auto&) {
    Answer answer;
    answer.status = 500;
    answer.reason = "Internal Server Error";
    answer.headers = {{"Content-Type", "application/soap+xml; charset=utf-8"}};
    answer.body = fault;
    return answer;
  });
  authorizer.DefaultRow(kRowA);
  EXPECT_EQ(TransmitText(TService::MDFeStatusServico, kStatusMessage, 35, 2, "3.00", false, false, authorizer.Direct()),
            Envelope(TService::MDFeStatusServico, 35, kStatusInEnvelope) + fault);
}

TEST_F(CallTest, TransportFailuresBecomeTheErrorTextAndCodeMinusTwo) {
  const std::string url = "https://mdfe-homologacao.svrs.rs.gov.br/ws/MDFeStatusServico/MDFeStatusServico.asmx";
  const std::string action = "http://www.portalfiscal.inf.br/mdfe/wsdl/MDFeStatusServico/mdfeStatusServicoMDF";
  const std::string big((std::size_t{16} << 20) + 1, 'x');
  const struct {
    const char* what;
    int status;
    const char* contentType;
    Ending ending;
    std::string body;
    std::string message;  // the start of what follows the prefix
  } cases[] = {
      {"404", 404, "text/html", Ending::Complete, "<html/>", "Not Found (404) - '" + url + "'"},
      {"text/html", 200, "text/html", Ending::Complete, "<html/>",
       "Received content of invalid Content-Type setting: text/html - SOAP expects \"text/xml\""},
      {"closed midway", 200, "application/soap+xml", Ending::CloseMidway, std::string(5000, 'y'),
       "A conexão foi encerrada antes do fim da resposta do servidor"},
      {"stalled", 200, "application/soap+xml", Ending::Stall, "",
       "Tempo esgotado: o servidor não concluiu a resposta em 500 ms. - URL:" + url + " - SOAPAction:" + action},
      {"oversized", 200, "application/soap+xml", Ending::NoLength, big,
       "A resposta do servidor passa do limite de 16 MiB; a transmissão foi interrompida. - URL:" + url +
           " - SOAPAction:" + action},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    LoopbackAuthorizer authorizer(
        [&](const auto&) {
          Answer answer;
          answer.status = c.status;
          answer.reason = c.status == 404 ? "Not Found" : "OK";
          answer.headers = {{"Content-Type", c.contentType}};
          answer.body = c.body;
          answer.ending = c.ending;
          return answer;
        },
        nullptr, 2);
    authorizer.DefaultRow(kRowA);
    CallSettings settings = authorizer.Direct();
    settings.transport.limits.totalTimeout = std::chrono::milliseconds(500);
    if (c.ending != Ending::Stall) settings.transport.limits.totalTimeout = std::chrono::seconds(60);

    const std::string text =
        TransmitText(TService::MDFeStatusServico, kStatusMessage, 35, 2, "3.00", false, false, settings);
    EXPECT_EQ(text.rfind(Error(c.message), 0), 0u) << text;
    const fs::path in = authorizer.Store().Root() / "pedido.xml", out = authorizer.Store().Root() / "resposta.xml";
    WriteFile(in, kStatusMessage);
    EXPECT_EQ(TransmitFile(TService::MDFeStatusServico, in.string(), out.string(), 35, 2, "3.00", false, false,
                           settings),
              kErrorTextWritten);
    EXPECT_EQ(ReadFile(out).rfind(Error(c.message), 0), 0u);
    EXPECT_TRUE(ReadFile(out).ends_with("\r\n"));
  }
}

TEST_F(CallTest, ServerCertificatesAndTheIgnoreFlag) {
  const auto& pki = ServerCertificates();
  const struct {
    const char* what;
    const ServerIdentity& identity;
    bool ignore;
    bool accepted;
  } cases[] = {
      {"untrusted", pki.untrusted, false, false}, {"untrusted, ignore flag", pki.untrusted, true, false},
      {"wrong name", pki.wrongName, false, false}, {"wrong name, ignore flag", pki.wrongName, true, true},
      {"expired", pki.expired, false, false},      {"expired, ignore flag", pki.expired, true, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    LoopbackAuthorizer authorizer(AnswerEveryService, &c.identity);
    authorizer.DefaultRow(kRowA);
    const ScopedNotes notes;
    const std::string result =
        TransmitText(TService::MDFeStatusServico, kStatusMessage, 35, 2, "3.00", false, c.ignore, authorizer.Direct());
    if (c.accepted)
      EXPECT_EQ(result, std::string(kReplyDeclaration) + ResultElement(TService::MDFeStatusServico));
    else
      EXPECT_EQ(result.rfind(Error("Falha na conexão segura com o servidor: "), 0), 0u) << result;
    EXPECT_EQ(notes.Lines().size(), c.ignore ? 1u : 0u);
  }
}

TEST_F(CallTest, TheProxyFile) {
  const struct {
    const char* what;
    bool file;
    mode_t mode;
    const char* credentialsAtTheProxy;
    std::size_t notes;
  } cases[] = {
      {"no file: direct", false, 0600, nullptr, 0},
      {"a private file: proxy with its credentials", true, 0600, "usuario:s3nh@", 0},
      {"a group-readable file: proxy without the password", true, 0640, "usuario:", 1},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    LoopbackAuthorizer authorizer;
    authorizer.DefaultRow(kRowA);
    loopback::ConnectProxy& proxy = authorizer.StartProxy("usuario", "s3nh@", c.mode);
    if (!c.file) fs::remove(authorizer.Store().Host() / "proxy_config.res");
    // Through the proxy the fixed host names need no help to reach the server.
    const CallSettings settings = c.file ? CallSettings{} : authorizer.Direct();
    const ScopedNotes notes;
    for (const bool raw : {false, true}) {
      const std::string result =
          TransmitText(TService::MDFeStatusServico, kStatusMessage, 35, 2, "3.00", raw, false, settings);
      EXPECT_EQ(result.find("s3nh@"), std::string::npos);
      if (!raw) {
        EXPECT_EQ(result, std::string(kReplyDeclaration) + ResultElement(TService::MDFeStatusServico));
      }
    }
    EXPECT_EQ(notes.Lines().size(), 2 * c.notes);
    for (const std::string& note : notes.Lines()) EXPECT_EQ(note.find("s3nh@"), std::string::npos);

    const auto tunnels = proxy.Received();
    ASSERT_EQ(tunnels.size(), c.file ? 2u : 0u);
    for (const auto& t : tunnels) {
      EXPECT_EQ(t.head.target, "mdfe-homologacao.svrs.rs.gov.br:443");
      EXPECT_EQ(t.credentials, c.credentialsAtTheProxy);
    }
    const auto received = authorizer.Server().Received();
    ASSERT_EQ(received.size(), 2u);
    for (const auto& r : received) {
      EXPECT_FALSE(r.head.Has("Authorization"));
      EXPECT_FALSE(r.head.Has("Proxy-Authorization"));
      EXPECT_EQ(r.body.find("s3nh@"), std::string::npos);
      EXPECT_EQ(r.clientCertificateDer, Certificates().certADer);
    }
  }
}

TEST_F(CallTest, RefusedStateAndEnvironment) {
  const struct {
    int iUF, iTipo;
    std::string_view text;
  } cases[] = {{99, 3, kUnknownEnvironmentText}, {35, 0, kUnknownEnvironmentText}, {34, 1, kUnknownStateText},
               {99, 2, kUnknownStateText}};
  const platform::testsupport::TestStore store;
  const fs::path in = store.Root() / "pedido.xml", out = store.Root() / "resposta.xml";
  WriteFile(in, kStatusMessage);
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.iUF << "/" << c.iTipo);
    EXPECT_EQ(TransmitText(TService::MDFeConsulta, kStatusMessage, c.iUF, c.iTipo, "3.00", false, false), c.text);
    EXPECT_EQ(TransmitFile(TService::MDFeConsulta, in.string(), out.string(), c.iUF, c.iTipo, "3.00", false, false),
              kErrorTextWritten);
    EXPECT_EQ(ReadFile(out), std::string(c.text) + "\r\n");
  }
}

TEST_F(CallTest, FileCodesLeaveNoStaleOrHalfWrittenReply) {
  const platform::testsupport::TestStore store;
  const fs::path in = store.Root() / "pedido.xml", out = store.Root() / "resposta.xml";
  WriteFile(in, kStatusMessage);
  const struct {
    const char* what;
    fs::path in, out;
    int result;
  } cases[] = {
      {"no input file", store.Root() / "ausente.xml", out, kInputMissing},
      {"input is a folder", store.Root(), out, kInputMissing},
      {"output in a missing folder", in, store.Root() / "ausente" / "resposta.xml", kFileFailed},
      {"output is a folder", in, store.Root() / "pasta", kFileFailed},
  };
  fs::create_directory(store.Root() / "pasta");
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    if (c.out == out) WriteFile(out, "resposta antiga");
    EXPECT_EQ(TransmitFile(TService::MDFeConsulta, c.in.string(), c.out.string(), 99, 1, "3.00", false, false),
              c.result);
    EXPECT_FALSE(fs::is_regular_file(c.out));
    EXPECT_TRUE(fs::is_directory(store.Root() / "pasta"));
    for (const auto& entry : fs::directory_iterator(store.Root()))
      EXPECT_NE(entry.path().filename().string().front(), '.') << entry.path();  // no temporary left behind
  }
}

}  // namespace
}  // namespace mdfe::transmission
