// The call flows of every export against the loopback authorizer: the
// envelope that leaves, the element that comes back, the client certificate
// the server saw, the raw exchange, the reply file, the proxy file, and
// every failure with its text and its code.
#include "transmission/calls/service_call.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <functional>
#include <set>
#include <utility>

#include "call_fixture.h"
#include "loopback/socket_io.h"
#include "platform/dialogs/dialog_selection.h"
#include "platform/dialogs/scripted_dialogs.h"
#include "testsupport/core/child.h"
#include "testsupport/core/files.h"
#include "testsupport/files.h"
#include "testsupport/program.h"
#include "testsupport/scoped_environment.h"
#include "testsupport/shell_command.h"
#include "testsupport/temp_folder.h"
#include "transmission/transport/notes.h"
#include "xmlsig/core/file_read.h"

namespace mdfe::transmission {
namespace {

namespace fs = std::filesystem;
using loopback::Ending;
using loopback::testsupport::ServerCertificates;
using mdfe::testsupport::ReadFile;
using mdfe::testsupport::TempFolder;
using mdfe::testsupport::WriteFile;
using platform::testsupport::Certificates;
using platform::testsupport::ChainedCertificates;
using platform::testsupport::ChainedMaterial;
using platform::testsupport::kRowA;
using platform::testsupport::kRowB;
using namespace testsupport;

// The mark the file export writes before a reply in UTF-8. The tests expect it before replies and
// raw exchanges, but never before an error text, which is written as it came.
const std::string kBom = "\xEF\xBB\xBF";
// A status request as a caller would pass it, with its own XML declaration and CRLF line ends;
// kStatusInEnvelope is that same element as it must appear inside the posted envelope, with no
// declaration and no line break.
const std::string kStatusMessage =
    "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n"
    "<consStatServMDFe xmlns=\"http://www.portalfiscal.inf.br/mdfe\" versao=\"3.00\"><tpAmb>2</tpAmb>"
    "<xServ>STATUS</xServ></consStatServMDFe>\r\n";
const std::string kStatusInEnvelope =
    "<consStatServMDFe xmlns=\"http://www.portalfiscal.inf.br/mdfe\" versao=\"3.00\"><tpAmb>2</tpAmb>"
    "<xServ>STATUS</xServ></consStatServMDFe>";

// Rebuilds, byte for byte, the SOAP 1.2 envelope the client must post for `service`. Its header
// carries cUF and a fixed versaoDados of 3.00, which every test passes, in the namespace
// kWebServiceNamespace plus the service name. The message sits inside mdfeDadosMsg, and one CRLF
// ends the whole because the request is written line by line. A raw exchange is expected to be
// this followed by the reply body.
std::string Envelope(Service service, int iUF, const std::string& message) {
  const std::string ns = std::string(kWebServiceNamespace) + std::string(Definition(service).name);
  return "<?xml version=\"1.0\" encoding=\"utf-8\"?><soap12:Envelope xmlns:xsi=\"http://www.w3.org/2001/"
         "XMLSchema-instance\" xmlns:xsd=\"http://www.w3.org/2001/XMLSchema\" xmlns:soap12=\"http://www.w3.org/"
         "2003/05/soap-envelope\"><soap12:Header><mdfeCabecMsg xmlns=\"" + ns + "\"><cUF>" + std::to_string(iUF) +
         "</cUF><versaoDados>3.00</versaoDados></mdfeCabecMsg></soap12:Header><soap12:Body><mdfeDadosMsg xmlns=\"" +
         ns + "\">" + message + "</mdfeDadosMsg></soap12:Body></soap12:Envelope>\r\n";
}

// Every failure text of a call starts with kTransmissionErrorPrefix. The tests either compare a
// whole text with this or, through rfind(text, 0) == 0, check only that a result starts with it,
// which leaves the transport's detail free.
std::string Error(const std::string& message) { return std::string(kTransmissionErrorPrefix) + message; }

// Every test installs a scripted dialog port for its whole run, so the test can answer a
// certificate dialog and then inspect its calls and message texts; port_ must stay declared before
// scoped_, which is built from it.
class CallTest : public ::testing::Test {
protected:
  std::shared_ptr<platform::ScriptedDialogPort> port_ = std::make_shared<platform::ScriptedDialogPort>();
  platform::ScopedDialogPort scoped_{port_};
};

// Each service is called once as text and once as file in each environment, so the server is sized
// for 2 × 2 × kServiceCount requests. Row B is made the default, and the empty dialog log at the
// end shows that a default row asks no dialog.
TEST_F(CallTest, EveryServiceInBothEnvironmentsTextAndFile) {
  LoopbackAuthorizer authorizer(AnswerEveryService, nullptr, 2 * 2 * kServiceCount);
  authorizer.DefaultRow(kRowB);
  const fs::path in = authorizer.Store().Root() / "pedido.xml", out = authorizer.Store().Root() / "resposta.xml";
  WriteFile(in, kStatusMessage);
  for (const int iTipo : {1, 2}) {
    for (std::size_t i = 0; i < kServiceCount; ++i) {
      const auto service = static_cast<Service>(i);
      SCOPED_TRACE(testing::Message() << Definition(service).name << ", iTipo " << iTipo);
      EXPECT_EQ(TransmitText(service, kStatusMessage, 35, iTipo, "3.00", false, false, authorizer.Direct()),
                std::string(kReplyDeclaration) + ResultElement(service));
      // The same pOutFile serves every round, so each call must replace the reply of the one
      // before; the exact comparison below catches any leftover.
      EXPECT_EQ(TransmitFile(service, in.string(), out.string(), 35, iTipo, "3.00", false, false, authorizer.Direct()),
                kReplyWritten);
      // The file holds the mark, then exactly the text export's result, then the CRLF that ends
      // its single line.
      EXPECT_EQ(ReadFile(out), kBom + std::string(kReplyDeclaration) + ResultElement(service) + "\r\n");
    }
  }
  const auto received = authorizer.Server().Received();
  ASSERT_EQ(received.size(), 2 * 2 * kServiceCount);
  for (std::size_t n = 0; n < received.size(); ++n) {
    const auto& r = received[n];
    // Requests arrive text then file for each service, two per service, production first, so
    // request n is service (n / 2) % kServiceCount; for example n = 2 × kServiceCount + 3 gives
    // (kServiceCount + 1) % kServiceCount = 1, the second service, in homologation.
    const auto service = static_cast<Service>((n / 2) % kServiceCount);
    // iTipo 1 ran first, so the first 2 × kServiceCount requests are the production ones, and
    // their Host header must show it.
    const bool production = n < 2 * kServiceCount;
    SCOPED_TRACE(n);
    EXPECT_EQ(r.head.target, Definition(service).path);
    EXPECT_EQ(r.head.Header("Host"), production ? "mdfe.svrs.rs.gov.br" : "mdfe-homologacao.svrs.rs.gov.br");
    EXPECT_EQ(ServiceOf(r), service);
    EXPECT_EQ(r.head.Header("Content-Type"), "application/soap+xml; charset=utf-8");
    // The posted body must match Envelope exactly, which shows that the caller's declaration and
    // line ends are gone from the message.
    EXPECT_EQ(r.body, Envelope(service, 35, kStatusInEnvelope));
    // The certificate the server saw is row B's, chosen by DefaultRow alone.
    EXPECT_EQ(r.clientCertificateDer, Certificates().certBDer);
  }
  EXPECT_TRUE(port_->Calls().empty());
}

// A signed document with the mark, its own declaration and a trailing CRLF must still go out
// inside a well-formed envelope. xmllint, run on the body the server received, is the judge, and
// its output comes with a failure.
TEST_F(CallTest, ThePostedEnvelopeIsWellFormedWithASignedDocumentInside) {
  LoopbackAuthorizer authorizer;
  authorizer.DefaultRow(kRowA);
  const std::string signedDocument = kBom + "<?xml version=\"1.0\" encoding=\"utf-8\"?><MDFe xmlns=\"http://www."
                                     "portalfiscal.inf.br/mdfe\"><infMDFe Id=\"MDFe1\" versao=\"3.00\"/></MDFe>\r\n";
  // The result does not matter here, only the body that reached the server.
  TransmitText(Service::MDFeRecepcao, signedDocument, 43, 2, "3.00", false, false, authorizer.Direct());
  ASSERT_EQ(authorizer.Server().Received().size(), 1u);
  const fs::path posted = authorizer.Store().Root() / "posted.xml";
  WriteFile(posted, authorizer.Server().Received()[0].body);
  const auto check = mdfe::testsupport::RunCommand("xmllint --noout " + mdfe::testsupport::Quote(posted));
  EXPECT_EQ(check.status, 0) << check.output;
}

// Line breaks of every kind in the message, a lone LF, a lone CR and a trailing one, must all
// leave as CRLF.
TEST_F(CallTest, LineBreaksOfTheMessageArePostedAsCrLf) {
  LoopbackAuthorizer authorizer;
  authorizer.DefaultRow(kRowA);
  TransmitText(Service::MDFeConsulta, "<consSitMDFe>\n<a/>\r<b/>\n</consSitMDFe>", 35, 2, "3.00", false, false,
               authorizer.Direct());
  ASSERT_EQ(authorizer.Server().Received().size(), 1u);
  const std::string body = authorizer.Server().Received()[0].body;
  // Each line of the message ends in CRLF except its last, whose closing tag is followed on the
  // same line by the envelope's own closing tags.
  EXPECT_NE(body.find("\"><consSitMDFe>\r\n<a/>\r\n<b/>\r\n</consSitMDFe></mdfeDadosMsg>"), std::string::npos)
      << body;
  std::string crlfRemoved = body;
  // With every CRLF pair taken out, any CR or LF still found was a lone one.
  for (std::size_t at; (at = crlfRemoved.find("\r\n")) != std::string::npos;) crlfRemoved.erase(at, 2);
  EXPECT_EQ(crlfRemoved.find_first_of("\r\n"), std::string::npos);  // no lone CR or LF
  EXPECT_TRUE(body.ends_with("</soap12:Envelope>\r\n"));
}

// No default row is set, so the call has to ask; the scripted answer picks row A, and the server
// must see A's certificate.
TEST_F(CallTest, TheClientCertificateIsTheRowPickedInTheDialog) {
  LoopbackAuthorizer authorizer;
  port_->Answer({true, kRowA, false});
  EXPECT_EQ(TransmitText(Service::MDFeStatusServico, kStatusMessage, 35, 2, "3.00", false, false, authorizer.Direct()),
            std::string(kReplyDeclaration) + ResultElement(Service::MDFeStatusServico));
  ASSERT_EQ(authorizer.Server().Received().size(), 1u);
  EXPECT_EQ(authorizer.Server().Received()[0].clientCertificateDer, Certificates().certADer);
}

// Against an authorizer that trusts only the client root, under both TLS
// versions: the certificate goes with its chain, and a refusal says why.
TEST_F(CallTest, TheClientCertificateGoesWithItsChain) {
  // A root, an intermediate and a leaf. The server trusts only the root, so the leaf chains to it
  // only when the intermediate is sent too, either from the leaf's own file or from a
  // certificate-only row of the store.
  const ChainedMaterial& chained = ChainedCertificates();
  // Only the start of a refusal is compared, since a detail from the TLS layer follows it.
  const std::string refused = Error(
      "O servidor recusou o certificado do cliente (alerta TLS \"unknown CA\"): confira se o certificado escolhido é "
      "o da empresa, se está na validade e se o arquivo dele no repositório de certificados traz a cadeia de "
      "certificação (as AC intermediárias). Detalhe: ");
  const struct {
    const char* what;
    bool chainInTheFile;
    bool intermediateAsARow;
    bool accepted;
  } cases[] = {
      {"an A1 file holding leaf and intermediate", true, false, true},
      {"the intermediate as a certificate-only row of the store", false, true, true},
      {"no intermediate anywhere", false, false, false},
  };
  // Every case runs under TLS 1.2 alone and under TLS 1.3 alone, each with a fresh authorizer that
  // takes one request.
  for (const auto versions : {loopback::TlsVersions::Only12, loopback::TlsVersions::Only13}) {
    for (const auto& c : cases) {
      SCOPED_TRACE(testing::Message() << c.what << (versions == loopback::TlsVersions::Only12 ? ", TLS 1.2" : ", TLS 1.3"));
      LoopbackAuthorizer authorizer(AnswerEveryService, nullptr, 1, chained.rootPem, versions);
      // The leaf's file holds the leaf, then the intermediate when the case says so, then the key.
      // An intermediate row is added as a separate .cer, and the call takes row 3 by DefaultRow.
      authorizer.Store().Put("d.pem",
                             chained.leafPem + (c.chainInTheFile ? chained.intermediatePem : "") + chained.leafKey);
      if (c.intermediateAsARow) authorizer.Store().Put("e.cer", chained.intermediateDer);
      authorizer.DefaultRow(3);
      const std::string result =
          TransmitText(Service::MDFeStatusServico, kStatusMessage, 35, 2, "3.00", false, false, authorizer.Direct());
      if (c.accepted) {
        EXPECT_EQ(result, std::string(kReplyDeclaration) + ResultElement(Service::MDFeStatusServico));
        ASSERT_EQ(authorizer.Server().Received().size(), 1u);
        EXPECT_EQ(authorizer.Server().Received()[0].clientCertificateDer, chained.leafDer);
        // The chain the server saw is the intermediate alone.
        EXPECT_EQ(authorizer.Server().Received()[0].clientChainDer, std::vector<std::string>{chained.intermediateDer});
      } else {
        // A refused handshake leaves the server with no request at all.
        EXPECT_EQ(result.rfind(refused, 0), 0u) << result;
        EXPECT_TRUE(authorizer.Server().Received().empty());
      }
    }
  }
}

// With no certificate picked, both exports stop before any connection. The text export returns the
// cancellation text, and the file export writes it with CRLF and returns kErrorTextWritten. The
// dialog shows the text once per call, and the server records no request and no failed handshake.
TEST_F(CallTest, WithoutAClientCertificateNothingIsSent) {
  LoopbackAuthorizer authorizer;
  const fs::path in = authorizer.Store().Root() / "pedido.xml", out = authorizer.Store().Root() / "resposta.xml";
  WriteFile(in, kStatusMessage);
  const std::string none = "ATENÇÃO: Nenhum certificado selecionado. O procedimento foi cancelado.";
  port_->Answer({false, -1, false});
  EXPECT_EQ(TransmitText(Service::MDFeStatusServico, kStatusMessage, 35, 2, "3.00", false, false, authorizer.Direct()),
            Error(none));
  // The answer is given again for the file call.
  port_->Answer({false, -1, false});
  EXPECT_EQ(TransmitFile(Service::MDFeStatusServico, in.string(), out.string(), 35, 2, "3.00", false, false,
                         authorizer.Direct()),
            kErrorTextWritten);
  EXPECT_EQ(ReadFile(out), Error(none) + "\r\n");
  EXPECT_EQ(port_->MessageTexts(), (std::vector<std::string>{none, none}));
  EXPECT_TRUE(authorizer.Server().Received().empty());
  EXPECT_EQ(authorizer.Server().FailedHandshakes(), 0);
}

// A store row whose key cannot be used: nothing is sent, and the result
// says why, which a host without a console would never see otherwise.
TEST_F(CallTest, ARowWhoseKeyCannotBeUsedSaysWhyInTheResult) {
  // Each result is notSet, a space, then the store's reason for ignoring that one file's key.
  const std::string notSet = "ATENÇÃO: Erro durante a transmissão. O procedimento foi cancelado.";
  const std::string loose = "o arquivo precisa pertencer ao usuário e não ter permissões para grupo ou outros.";
  // The four cases are a key file that group or others may read, as .pem and as .pfx, a PEM whose
  // first certificate is the AC, and a certificate paired with another certificate's key.
  const struct {
    const char* what;
    const char* name;
    std::string bytes;
    mode_t mode;
    std::string reason;
  } cases[] = {
      {"a .pem others may read", "d.pem", Certificates().certA + Certificates().keyA, 0644,
       "A chave privada de \"d.pem\" foi ignorada: " + loose},
      {"a .pfx others may read", "d.pfx", Certificates().p12A, 0644, "A chave privada de \"d.pfx\" foi ignorada: " + loose},
      {"a PEM whose first certificate is the AC", "d.pem",
       ReadFile(Certificates().caFile) + Certificates().certB + Certificates().keyB, 0600,
       "A chave privada de \"d.pem\" foi ignorada: não corresponde ao certificado."},
      {"a key of another certificate", "d.pem", Certificates().certA + Certificates().keyB, 0600,
       "A chave privada de \"d.pem\" foi ignorada: não corresponde ao certificado."},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    LoopbackAuthorizer authorizer;
    // The file's mode is part of the case: the first two fail only on their permissions.
    authorizer.Store().Put(c.name, c.bytes, c.mode);
    authorizer.DefaultRow(3);
    EXPECT_EQ(TransmitText(Service::MDFeStatusServico, kStatusMessage, 35, 2, "3.00", false, false, authorizer.Direct()),
              Error(notSet + " " + c.reason));
    // The key is refused before any handshake, so the server records neither a request nor a
    // failed handshake.
    EXPECT_TRUE(authorizer.Server().Received().empty());
    EXPECT_EQ(authorizer.Server().FailedHandshakes(), 0);
  }
}

// The reply body ends in a lone LF. The text export returns it as received, after the posted
// envelope. The file export splits and rejoins the lines, so the file holds the mark, then the
// same exchange without that LF, with CRLF in its place.
TEST_F(CallTest, RawExchangeIsTheRequestThenTheReplyAsReceived) {
  const std::string reply = SoapReply(Service::MDFeStatusServico, ResultElement(Service::MDFeStatusServico)) + "\n";
  LoopbackAuthorizer authorizer([&](const auto&) {
    Answer answer;
    answer.headers = {{"Content-Type", "application/soap+xml"}};
    answer.body = reply;
    return answer;
  });
  authorizer.DefaultRow(kRowA);
  // The raw exchange is the posted request, byte for byte, then the reply body as the server sent
  // it.
  const std::string raw = Envelope(Service::MDFeStatusServico, 35, kStatusInEnvelope) + reply;
  EXPECT_EQ(TransmitText(Service::MDFeStatusServico, kStatusMessage, 35, 2, "3.00", true, false, authorizer.Direct()),
            raw);
  const fs::path in = authorizer.Store().Root() / "pedido.xml", out = authorizer.Store().Root() / "resposta.xml";
  WriteFile(in, kStatusMessage);
  EXPECT_EQ(TransmitFile(Service::MDFeStatusServico, in.string(), out.string(), 35, 2, "3.00", true, false,
                         authorizer.Direct()),
            kReplyWritten);
  EXPECT_EQ(ReadFile(out), kBom + Envelope(Service::MDFeStatusServico, 35, kStatusInEnvelope) +
                               reply.substr(0, reply.size() - 1) + "\r\n");
}

// The decided table: reply body in, result out.
TEST_F(CallTest, TheReplyIsDecodedToWellFormedUtf8) {
  const Service service = Service::MDFeRecepcao;
  // An element holding an escaped entity reference and an escaped less-than; sent as markup, it
  // must come back exactly as it was, with nothing unescaped.
  const std::string element = "<retEnviMDFe versao=\"3.00\">a &amp;lt; b &lt; c</retEnviMDFe>";
  const struct {
    const char* what;
    std::string body;
    // An empty element means no usable element was found and the whole raw exchange comes back. In
    // the escaped case the body is unescaped once: its escaped tags become real tags and its
    // doubly escaped less-than becomes a singly escaped one. A Latin-1 named entity comes back as
    // its character in UTF-8. A prefixed name, a missing end tag, bytes that are not UTF-8, a
    // character XML forbids or an end tag inside an attribute each give the raw exchange, and of
    // two elements only the first is taken.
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
      {"a character XML forbids", SoapReply(service, "<retEnviMDFe>Lote\x01recebido</retEnviMDFe>"), ""},
      {"an end tag inside a quoted attribute value",
       SoapReply(service, "<retEnviMDFe><e x=\"</retEnviMDFe>\">y</e></retEnviMDFe>"), ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    // A fresh authorizer per case, answering every request with the case's body.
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
    // The raw exchange holds the request, comment and all, so an element wrongly found there would
    // differ from this.
    if (c.element.empty())
      EXPECT_EQ(result, Envelope(service, 35, message) + c.body);
    else
      EXPECT_EQ(result, std::string(kReplyDeclaration) + c.element);
  }
}

// A raw exchange goes to the file whole, whatever octets the reply holds; a
// text result cannot carry a NUL.
TEST_F(CallTest, ARawReplyIsWrittenWholeAndATextResultNeverCutShort) {
  const Service service = Service::MDFeConsulta;
  const struct {
    const char* what;
    std::string reply;
    bool nul;
  } cases[] = {
      {"not UTF-8", SoapReply(service, "<retConsSitMDFe>S\xE3o Paulo</retConsSitMDFe>"), false},
      {"a NUL", SoapReply(service, std::string("<retConsSitMDFe>S\0o Paulo</retConsSitMDFe>", 40)), true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    // Two requests per case: one text call and one file call. The reply declares iso-8859-1, which
    // changes nothing, since the raw bytes are returned as they came.
    LoopbackAuthorizer authorizer(
        [&](const auto&) {
          Answer answer;
          answer.headers = {{"Content-Type", "application/soap+xml; charset=iso-8859-1"}};
          answer.body = c.reply;
          return answer;
        },
        nullptr, 2);
    authorizer.DefaultRow(kRowA);
    const std::string raw = Envelope(service, 35, "<consSitMDFe/>") + c.reply;
    // Neither reply holds a usable element, so the text export falls back to the raw exchange. The
    // one holding a NUL is replaced by the kReplyHoldsNul error, since a text result would end at
    // it.
    EXPECT_EQ(TransmitText(service, "<consSitMDFe/>", 35, 2, "3.00", false, false, authorizer.Direct()),
              c.nul ? Error(std::string(kReplyHoldsNul)) : raw);
    const fs::path in = authorizer.Store().Root() / "pedido.xml", out = authorizer.Store().Root() / "resposta.xml";
    WriteFile(in, "<consSitMDFe/>");
    // The file export writes the exchange in both cases and returns kReplyWritten.
    EXPECT_EQ(TransmitFile(service, in.string(), out.string(), 35, 2, "3.00", false, false, authorizer.Direct()),
              kReplyWritten);
    // Valid UTF-8 (a NUL is) goes behind the mark; anything else as it came.
    EXPECT_EQ(ReadFile(out), (c.nul ? kBom : "") + raw + "\r\n");
  }
}

// A 500 status with a SOAP fault body is still a reply, not a transport failure. The text export
// returns the raw exchange, envelope then fault, as it does for any reply without the element.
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
  EXPECT_EQ(TransmitText(Service::MDFeStatusServico, kStatusMessage, 35, 2, "3.00", false, false, authorizer.Direct()),
            Envelope(Service::MDFeStatusServico, 35, kStatusInEnvelope) + fault);
}

// Each case makes the server misbehave in one way, and both exports must turn it into an error
// text that starts with the case's message. The text export returns that text; the file export
// writes it, ending in CRLF, and returns kErrorTextWritten.
TEST_F(CallTest, TransportFailuresBecomeTheErrorTextAndCodeMinusTwo) {
  const std::string url = "https://mdfe-homologacao.svrs.rs.gov.br/ws/MDFeStatusServico/MDFeStatusServico.asmx";
  const std::string action = "http://www.portalfiscal.inf.br/mdfe/wsdl/MDFeStatusServico/mdfeStatusServicoMDF";
  // One byte over 16 MiB, sent without a length, so the limit is only crossed while reading.
  const std::string big((std::size_t{16} << 20) + 1, 'x');
  // gzip, run as a process, compresses a valid reply, so only the encoding keeps the client from
  // reading the element.
  const auto gzip = mdfe::testsupport::RunProcess(
      {"gzip", "-c"}, {.input = SoapReply(Service::MDFeStatusServico, ResultElement(Service::MDFeStatusServico))});
  ASSERT_TRUE(gzip.Succeeded()) << gzip.Describe();
  const struct {
    const char* what;
    int status;
    const char* contentType;
    const char* contentEncoding;
    Ending ending;
    std::string body;
    std::string message;  // the start of what follows the prefix
  } cases[] = {
      {"404", 404, "text/html", "", Ending::Complete, "<html/>", "Not Found (404) - '" + url + "'"},
      {"text/html", 200, "text/html", "", Ending::Complete, "<html/>",
       "Received content of invalid Content-Type setting: text/html - SOAP expects \"text/xml\""},
      {"gzip, never asked for", 200, "application/soap+xml", "gzip", Ending::Complete, gzip.output,
       "O servidor enviou a resposta codificada (Content-Encoding: gzip), o que não foi pedido; a resposta não pôde "
       "ser lida."},
      {"closed midway", 200, "application/soap+xml", "", Ending::CloseMidway, std::string(5000, 'y'),
       "A conexão foi encerrada antes do fim da resposta do servidor"},
      {"stalled", 200, "application/soap+xml", "", Ending::Stall, "",
       "Tempo esgotado: o servidor não concluiu a resposta em 500 ms. A rede ou o servidor está lento: tente de novo "
       "mais tarde. - URL:" + url + " - SOAPAction:" + action},
      // The authority asked for the certificate and refused it at the HTTP level, as nginx and IIS do.
      {"400 after asking for the certificate", 400, "text/html", "", Ending::Complete, "<html/>",
       "O servidor recusou o certificado do cliente: confira se o certificado escolhido é o da empresa, se está na "
       "validade e se o arquivo dele no repositório de certificados traz a cadeia de certificação (as AC "
       "intermediárias). Bad Request (400) - '" + url + "'"},
      {"403 after asking for the certificate", 403, "text/html", "", Ending::Complete, "<html/>",
       "O servidor recusou o certificado do cliente: confira se o certificado escolhido é o da empresa, se está na "
       "validade e se o arquivo dele no repositório de certificados traz a cadeia de certificação (as AC "
       "intermediárias). Forbidden (403) - '" + url + "'"},
      {"oversized", 200, "application/soap+xml", "", Ending::NoLength, big,
       "A resposta do servidor passa do limite de 16 MiB; a transmissão foi interrompida. - URL:" + url +
           " - SOAPAction:" + action},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    LoopbackAuthorizer authorizer(
        [&](const auto&) {
          Answer answer;
          answer.status = c.status;
          // Only 404, 400 and 403 get their own reason phrase; every other status, here only 200,
          // is sent as OK.
          answer.reason = c.status == 404   ? "Not Found"
                          : c.status == 400 ? "Bad Request"
                          : c.status == 403 ? "Forbidden"
                                            : "OK";
          answer.headers = {{"Content-Type", c.contentType}};
          // An empty contentEncoding means no Content-Encoding header at all.
          if (*c.contentEncoding) answer.headers.push_back({"Content-Encoding", c.contentEncoding});
          answer.body = c.body;
          answer.ending = c.ending;
          return answer;
        },
        nullptr, 2);
    authorizer.DefaultRow(kRowA);
    CallSettings settings = authorizer.Direct();
    // Only the stalled case keeps the 500 ms total limit its message names; the others get 60 s,
    // so a slow machine cannot turn them into timeouts.
    settings.transport.limits.totalTimeout = std::chrono::milliseconds(500);
    if (c.ending != Ending::Stall) settings.transport.limits.totalTimeout = std::chrono::seconds(60);

    const std::string text =
        TransmitText(Service::MDFeStatusServico, kStatusMessage, 35, 2, "3.00", false, false, settings);
    // Only the start is compared; the transport may add more after the case's message.
    EXPECT_EQ(text.rfind(Error(c.message), 0), 0u) << text;
    const fs::path in = authorizer.Store().Root() / "pedido.xml", out = authorizer.Store().Root() / "resposta.xml";
    WriteFile(in, kStatusMessage);
    EXPECT_EQ(TransmitFile(Service::MDFeStatusServico, in.string(), out.string(), 35, 2, "3.00", false, false,
                           settings),
              kErrorTextWritten);
    // The reply file starts with the same error text, with no mark in front.
    EXPECT_EQ(ReadFile(out).rfind(Error(c.message), 0), 0u);
    EXPECT_TRUE(ReadFile(out).ends_with("\r\n"));
  }
}

// Each bad server identity is tried with and without the ignore flag. The flag lets a wrong name
// and an expired certificate through, but never an untrusted one. Every call made with the flag
// leaves exactly one note, even when the server is still refused.
TEST_F(CallTest, ServerCertificatesAndTheIgnoreFlag) {
  const auto& pki = ServerCertificates();
  const std::string wrongName = "O certificado do servidor não é do endereço \"mdfe-homologacao.svrs.rs.gov.br\".";
  const std::string outOfDate =
      "O certificado do servidor está fora do prazo de validade: confira a data e a hora deste computador.";
  const struct {
    const char* what;
    const ServerIdentity& identity;
    bool ignore;
    bool accepted;
    std::string sentence;  // "": the untrusted one, which names the trust folder
  } cases[] = {
      {"untrusted", pki.untrusted, false, false, ""},  {"untrusted, ignore flag", pki.untrusted, true, false, ""},
      {"wrong name", pki.wrongName, false, false, wrongName}, {"wrong name, ignore flag", pki.wrongName, true, true, ""},
      {"expired", pki.expired, false, false, outOfDate},      {"expired, ignore flag", pki.expired, true, true, ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    LoopbackAuthorizer authorizer(AnswerEveryService, &c.identity);
    authorizer.DefaultRow(kRowA);
    const ScopedNotes notes;
    const std::string result =
        TransmitText(Service::MDFeStatusServico, kStatusMessage, 35, 2, "3.00", false, c.ignore, authorizer.Direct());
    // The untrusted text names this authorizer's own trust folder, so it is built per case rather
    // than kept in the table.
    const std::string sentence =
        c.sentence.empty() ? "O certificado do servidor não é de uma autoridade confiável: ponha na pasta \"" +
                                 authorizer.TrustFolder().string() +
                                 "\" os certificados raiz e intermediários da ICP-Brasil (arquivos .crt, .cer, .der ou "
                                 ".pem)."
                           : c.sentence;
    if (c.accepted)
      EXPECT_EQ(result, std::string(kReplyDeclaration) + ResultElement(Service::MDFeStatusServico));
    else
      EXPECT_EQ(result.rfind(Error(sentence + " Detalhe: SSL"), 0), 0u) << result;
    EXPECT_EQ(notes.Lines().size(), c.ignore ? 1u : 0u);
  }
}

// "proxy_config.res" against proxies that ask nothing, Basic or Digest,
// Negotiate beside Basic or alone, one that closes after its 407, one that
// answers wrong credentials with 401; and a proxy from https_proxy: the
// credentials go to the proxy only and only when it asks, and what goes
// wrong says what to mend in the file.
TEST_F(CallTest, TheProxyFile) {
  using loopback::ProxyAuth;
  using Behaviour = ProxyBehaviour;
  // notes counts the notes one call leaves, doubled below because each case calls twice.
  // connectionsPerCall is 2 only for the proxy that closes after its 407, where the answer to the
  // challenge needs a second connection.
  const struct {
    const char* what;
    bool file;
    const char* userName;
    const char* password;
    mode_t mode;
    ProxyAuth auth;
    const char* scheme;  // of the last tunnel request: what reached the proxy
    std::size_t notes;
    std::string error;  // "": the element comes back
    Behaviour behaviour = {};
    bool throughHttpsProxy = false;  // no file: https_proxy names the proxy, with the credentials
    int connectionsPerCall = 1;      // the proxy's connections each call made, when it made any
  } cases[] = {
      {"no file: direct", false, "usuario", "s3nh@", 0600, ProxyAuth::None, "", 0, ""},
      {"a proxy that asks nothing: no credentials go", true, "usuario", "s3nh@", 0600, ProxyAuth::None, "", 0, ""},
      {"a private file, a Basic proxy", true, "usuario", "s3nh@", 0600, ProxyAuth::Basic, "Basic", 0, ""},
      {"a private file, a Digest proxy", true, "usuario", "s3nh@", 0600, ProxyAuth::Digest, "Digest", 0, ""},
      {"a group-readable file, a proxy that asks nothing", true, "usuario", "s3nh@", 0640, ProxyAuth::None, "", 1, ""},
      {"a file others may read, a Basic proxy", true, "usuario", "s3nh@", 0644, ProxyAuth::Basic, "Basic", 1,
       "A senha do proxy em \"%s\" foi ignorada: o arquivo pode ser lido pelo grupo ou por outros usuários (use "
       "chmod 600)."},
      {"no credentials in the file, a Basic proxy", true, "", "", 0600, ProxyAuth::Basic, "", 0,
       "O proxy pede usuário e senha: escreva-os nas linhas 2 e 3 de \"%s\"."},
      {"a wrong password, a Digest proxy", true, "usuario", "errada", 0600, ProxyAuth::Digest, "Digest", 0,
       "O proxy recusou o usuário e a senha de \"%s\"."},
      {"a private file, a proxy offering Negotiate beside Basic: Basic", true, "usuario", "s3nh@", 0600,
       ProxyAuth::NegotiateOrBasic, "Basic", 0, ""},
      {"a private file, a proxy offering Negotiate alone", true, "usuario", "s3nh@", 0600, ProxyAuth::Negotiate, "", 0,
       "O proxy só aceita autenticação Negotiate (HTTP 407), que esta biblioteca não faz com usuário e senha: peça a "
       "quem administra o proxy que aceite também Basic ou Digest."},
      {"a private file, a Basic proxy that closes after its 407", true, "usuario", "s3nh@", 0600, ProxyAuth::Basic,
       "Basic", 0, "", {.closeAfterChallenge = true}, false, 2},
      {"a wrong password, a proxy that answers it with 401", true, "usuario", "errada", 0600, ProxyAuth::Basic,
       "Basic", 0, "O proxy recusou o usuário e a senha de \"%s\" (HTTP 401).", {.refusalStatus = 401}},
      {"https_proxy with the credentials, a Basic proxy", false, "usuario", "s3nh%40", 0600, ProxyAuth::Basic, "Basic",
       0, "", {}, true},
      {"https_proxy with a wrong password, a Basic proxy", false, "usuario", "errada", 0600, ProxyAuth::Basic, "Basic",
       0, "O proxy recusou o usuário e a senha de https_proxy (HTTP 407).", {}, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    LoopbackAuthorizer authorizer;
    authorizer.DefaultRow(kRowA);
    // StartProxy always writes the file; cases without one remove it right away, which leaves the
    // proxy running for the https_proxy cases.
    loopback::ConnectProxy& proxy = authorizer.StartProxy(c.userName, c.password, c.mode, c.auth, c.behaviour);
    const fs::path file = authorizer.Store().Host() / "proxy_config.res";
    if (!c.file) fs::remove(file);
    std::string error = c.error;
    // %s in an expected text stands for the path of the proxy file.
    if (const auto at = error.find("%s"); at != std::string::npos) error.replace(at, 2, file.string());
    const std::string address = "127.0.0.1:" + std::to_string(proxy.Port());
    // https_proxy is set only for the cases that go through it, with the case's user name and
    // password in the URL. The at sign of the password is percent-encoded there, so the proxy
    // still receives kProxyPassword, as the Basic check below expects.
    const mdfe::testsupport::ScopedEnvironment https(
        "https_proxy", c.throughHttpsProxy ? std::optional<std::string>("http://" + std::string(c.userName) + ":" +
                                                                         c.password + "@" + address)
                                           : std::nullopt);
    // All other proxy variables are unset for the case, so only the file or https_proxy can name a
    // proxy.
    const mdfe::testsupport::ScopedEnvironment upper("HTTPS_PROXY", std::nullopt), all("all_proxy", std::nullopt),
        allUpper("ALL_PROXY", std::nullopt), none("no_proxy", std::nullopt), noneUpper("NO_PROXY", std::nullopt);
    // Through the proxy the fixed host names need no help to reach the server.
    const CallSettings settings = c.file || c.throughHttpsProxy ? CallSettings{} : authorizer.Direct();
    const ScopedNotes notes;
    // Each case calls twice, raw and not. A raw success is not compared, but both results are
    // checked for the password.
    for (const bool raw : {false, true}) {
      const std::string result =
          TransmitText(Service::MDFeStatusServico, kStatusMessage, 35, 2, "3.00", raw, false, settings);
      // Neither kProxyPassword nor the case's own password may show in any result, error texts
      // included.
      EXPECT_EQ(result.find("s3nh@"), std::string::npos);
      if (*c.password) {
        EXPECT_EQ(result.find(c.password), std::string::npos);
      }
      if (!error.empty()) {
        EXPECT_EQ(result.rfind(Error(error + " Detalhe: "), 0), 0u) << result;
      } else if (!raw) {
        EXPECT_EQ(result, std::string(kReplyDeclaration) + ResultElement(Service::MDFeStatusServico));
      }
    }
    // Two calls per case, so twice the notes one call leaves; no note may hold a password either.
    EXPECT_EQ(notes.Lines().size(), 2 * c.notes);
    for (const std::string& note : notes.Lines()) {
      EXPECT_EQ(note.find("s3nh@"), std::string::npos);
      if (*c.password) {
        EXPECT_EQ(note.find(c.password), std::string::npos);
      }
    }

    const auto tunnels = proxy.Received();
    // The proxy sees tunnels exactly when it is named, by the file or by https_proxy, and every
    // tunnel asks for the homologation host on port 443.
    ASSERT_EQ(tunnels.empty(), !c.file && !c.throughHttpsProxy);
    for (const auto& t : tunnels) EXPECT_EQ(t.head.target, "mdfe-homologacao.svrs.rs.gov.br:443");
    if (!tunnels.empty()) {
      EXPECT_EQ(tunnels.back().scheme, c.scheme);
      std::set<int> connections;
      for (const auto& t : tunnels) connections.insert(t.connection);
      // Tunnels are grouped by connection: two calls, each using connectionsPerCall connections.
      EXPECT_EQ(connections.size(), 2u * c.connectionsPerCall);
    }
    if (c.auth == ProxyAuth::None) {
      for (const auto& t : tunnels) EXPECT_FALSE(t.head.Has("Proxy-Authorization"));
    }
    // When Basic succeeds, the last tunnel carried kProxyUser and kProxyPassword, whichever way
    // they reached the client.
    if (c.auth == ProxyAuth::Basic && error.empty()) {
      EXPECT_EQ(tunnels.back().credentials, "usuario:s3nh@");
    }
    const auto received = authorizer.Server().Received();
    // The server gets both calls only when no error is expected. It never sees an Authorization or
    // Proxy-Authorization header or the password, and it always sees row A's certificate.
    ASSERT_EQ(received.size(), error.empty() ? 2u : 0u);
    for (const auto& r : received) {
      EXPECT_FALSE(r.head.Has("Authorization"));
      EXPECT_FALSE(r.head.Has("Proxy-Authorization"));
      EXPECT_EQ(r.body.find("s3nh@"), std::string::npos);
      EXPECT_EQ(r.clientCertificateDer, Certificates().certADer);
    }
  }
}

// Which side a connection failed on and what to do: the proxy of
// "proxy_config.res" (its address and port), the authority behind it (what
// the proxy answered the tunnel), the authority's name without a proxy, a
// connection never accepted.
TEST_F(CallTest, ConnectionFailuresSayWhichSideFailedAndWhatToDo) {
  const std::string host = "\"mdfe-homologacao.svrs.rs.gov.br\"";
  // The port of a listening socket that lives only inside this lambda; the cases count on nothing
  // listening there afterwards.
  const int closed = [] {
    const loopback::Socket listening = loopback::ListenOnLoopback();
    return loopback::PortOf(listening);
  }();
  // A backlog of zero holds one pending connection; the next is never answered.
  const loopback::Socket listening = loopback::ListenOnLoopback(0);
  const loopback::Limit soon{loopback::Clock::now() + std::chrono::seconds(5), nullptr};
  // filler takes the one pending slot, so the case's own connection is never accepted and runs
  // into the 300 ms connect limit.
  const loopback::Socket filler = loopback::ConnectToLoopback(loopback::PortOf(listening), soon);
  ASSERT_TRUE(filler);
  const std::string setTheProxy =
      "confira a rede deste computador ou, se ela só chega à internet por um proxy, configure o proxy. O proxy se "
      "escreve na linha 1 de \"%s\" (endereço:porta), e o usuário e a senha dele nas linhas 2 e 3.";
  // Each case sets up one failure: a file naming a proxy, the fixture's proxy answering every
  // tunnel with one status, or, with no proxy, a connectTo entry that sends the homologation
  // host's name somewhere that fails. The names with an empty label never resolve.
  const struct {
    const char* what;
    std::string proxyLine;       // line 1 of the file; "": no file
    int unroutedStatus;          // not 0: the fixture's proxy, leading nowhere
    std::string connectTo;       // without a proxy: where the authority's name leads
    std::string message;         // what follows the prefix, up to " Detalhe: " or " - URL:"
  } cases[] = {
      {"the proxy of the file: nothing listens at its port", "127.0.0.1:" + std::to_string(closed), 0, "",
       "Não foi possível conectar ao proxy \"127.0.0.1:" + std::to_string(closed) +
           "\": confira o endereço e a porta do proxy. O proxy é o da linha 1 de \"%s\". Detalhe: "},
      {"the proxy of the file: its name is not found", "proxy..invalid:3128", 0, "",
       "O endereço do proxy \"proxy..invalid:3128\" não foi encontrado: confira o nome e a porta do proxy. O proxy é o "
       "da linha 1 de \"%s\". Detalhe: "},
      {"the proxy cannot reach the authority", "", 503, "",
       "O proxy não conseguiu chegar a " + host + " na porta 443 (HTTP 503): peça a quem administra o proxy que "
       "confira o acesso dele a esse endereço. Detalhe: "},
      {"the proxy does not allow the authority", "", 403, "",
       "O proxy não permite a conexão com " + host + " na porta 443 (HTTP 403): peça a quem administra o proxy que "
       "libere esse endereço. Detalhe: "},
      {"no proxy: the authority's name is not found", "", 0, "servidor..invalid:443",
       "O endereço de " + host + " não foi encontrado: " + setTheProxy + " Detalhe: "},
      {"no proxy: nothing listens at the authority's port", "", 0, "127.0.0.1:" + std::to_string(closed),
       "Não foi possível conectar a " + host + " na porta 443: " + setTheProxy + " Detalhe: "},
      {"no proxy: the connection is never accepted", "", 0,
       "127.0.0.1:" + std::to_string(loopback::PortOf(listening)),
       "Tempo esgotado: a conexão com o servidor não se completou em 300 ms. A rede ou o servidor está lento: tente "
       "de novo mais tarde. - URL:"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    LoopbackAuthorizer authorizer;
    authorizer.DefaultRow(kRowA);
    const fs::path file = authorizer.Store().Host() / "proxy_config.res";
    CallSettings settings;
    // The fixture's proxy is started only for the two unrouted cases, with the file it writes
    // naming it.
    if (c.unroutedStatus) authorizer.StartProxy("usuario", "s3nh@", 0600, loopback::ProxyAuth::None,
                                                {.unroutedStatus = c.unroutedStatus});
    // A case's own proxy line replaces the file, with a user and password that must not show in
    // the result.
    if (!c.proxyLine.empty()) WriteFile(file, c.proxyLine + "\r\nusuario\r\ns3nh@\r\n", 0600);
    if (!c.connectTo.empty()) settings.transport.connectTo = {"mdfe-homologacao.svrs.rs.gov.br:443:" + c.connectTo};
    // A 300 ms connect limit for every case; only the never-accepted connection waits it out, and
    // its text names that limit.
    settings.transport.limits.connectTimeout = std::chrono::milliseconds(300);
    std::string message = c.message;
    if (const auto at = message.find("%s"); at != std::string::npos) message.replace(at, 2, file.string());
    const ScopedNotes notes;
    const std::string result =
        TransmitText(Service::MDFeStatusServico, kStatusMessage, 35, 2, "3.00", false, false, settings);
    EXPECT_EQ(result.rfind(Error(message), 0), 0u) << result;
    EXPECT_EQ(result.find("s3nh@"), std::string::npos);
    // Connection failures leave no note: the result alone says which side failed.
    EXPECT_TRUE(notes.Lines().empty());
    EXPECT_TRUE(authorizer.Server().Received().empty());
  }
}

// A "proxy_config.res" that is there and cannot be used sets no proxy and
// leaves a note; a call that then fails says what is wrong with the file,
// and a reply that comes is returned as it came. The Windows settings' form
// of line 1 is read for its https entry. The row marked `asUser` runs as an
// ordinary user, whom the file's permission binds, with the store handed to
// that user.
TEST_F(CallTest, AProxyFileThatCannotBeUsed) {
  const std::string tooFew = ", e são três: o proxy (endereço:porta), o usuário e a senha (estas duas em branco se o "
                             "proxy não pede senha); sem ele, vale a configuração do sistema (https_proxy).";
  // Each case writes a file the client must ignore, or, in the last case, one that names the
  // fixture's proxy in the https entry of the Windows form; only that case may go through the
  // proxy.
  const struct {
    const char* what;
    std::optional<std::string> content;  // none: a folder of that name; "%p": the proxy's address
    bool reachable;    // the authority's name leads to the server; else it is not found
    bool asUser;
    std::string problem;  // what follows "O arquivo "<file>" foi ignorado: "; "": none
  } cases[] = {
      {"one line, the authority reached: the reply as it came", "127.0.0.1:1\r\n", true, false,
       "tem só 1 linha" + tooFew},
      {"one line, the authority's name not found", "127.0.0.1:1\r\n", false, false, "tem só 1 linha" + tooFew},
      {"two lines, the authority's name not found", "127.0.0.1:1\r\nusuario\r\n", false, false,
       "tem só 2 linhas" + tooFew},
      {"a folder of that name, the authority's name not found", std::nullopt, false, false, "não é um arquivo comum."},
      {"a file the user may not read, the authority's name not found", "127.0.0.1:1\r\nusuario\r\ns3nh@\r\n", false,
       true, "sem permissão de leitura."},
      {"the Windows settings' form: through its https entry", "http=127.0.0.1:1;https=%p\r\nusuario\r\ns3nh@\r\n",
       false, false, ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    LoopbackAuthorizer authorizer;
    authorizer.DefaultRow(kRowA);
    // The proxy wants Basic credentials; the file StartProxy wrote is removed at once, so that
    // each case leaves only its own.
    loopback::ConnectProxy& proxy = authorizer.StartProxy("", "", 0600, loopback::ProxyAuth::Basic);
    const fs::path file = authorizer.Store().Host() / "proxy_config.res";
    fs::remove(file);
    // The store goes to the unprivileged user before the file is written, so the file stays root's
    // with mode 0600 and that user cannot read it.
    if (c.asUser) authorizer.Store().GiveToUnprivilegedUser();
    if (!c.content) {
      fs::create_directory(file);
    } else {
      std::string content = *c.content;
      if (const auto at = content.find("%p"); at != std::string::npos)
        content.replace(at, 2, "127.0.0.1:" + std::to_string(proxy.Port()));
      WriteFile(file, content, 0600);  // root's, when the call runs as another user
    }
    CallSettings settings = authorizer.Direct();
    // An unreachable case sends the homologation name to one that never resolves, so the error
    // text shows what became of the file.
    if (!c.reachable) settings.transport.connectTo = {"mdfe-homologacao.svrs.rs.gov.br:443:servidor..invalid:443"};
    if (c.problem.empty()) settings = {};  // through the proxy the file names, which knows the way
    // Collects the result, then each note after an LF, so one string shows both; the split below
    // takes the reply as everything up to the first LF.
    const auto call = [&] {
      const ScopedNotes notes;
      std::string result =
          TransmitText(Service::MDFeStatusServico, kStatusMessage, 35, 2, "3.00", false, false, settings);
      for (const std::string& note : notes.Lines()) result += "\n" + note;
      return result;
    };
    std::string result;
    if (c.asUser) {
      // In this process, as the loopback servers' threads are: a forked child would not have them.
      const testcore::ScopedUnprivilegedIdentity user;
      result = call();
    } else {
      result = call();
    }
    const std::string problem = c.problem.empty() ? "" : "O arquivo \"" + file.string() + "\" foi ignorado: " + c.problem;
    const std::string reply = result.substr(0, result.find('\n'));
    const std::string notes = result.substr(reply.size());
    EXPECT_EQ(result.find("s3nh@"), std::string::npos);
    if (c.reachable) {
      EXPECT_EQ(reply, std::string(kReplyDeclaration) + ResultElement(Service::MDFeStatusServico));
    } else if (!problem.empty()) {
      EXPECT_EQ(reply.rfind(Error("O endereço de \"mdfe-homologacao.svrs.rs.gov.br\" não foi encontrado: "), 0), 0u)
          << reply;
      // The file's problem ends the error text, after the URL and SOAPAction, so a failed call
      // says why no proxy was used.
      EXPECT_TRUE(reply.ends_with(" - SOAPAction:http://www.portalfiscal.inf.br/mdfe/wsdl/MDFeStatusServico/"
                                  "mdfeStatusServicoMDF " + problem))
          << reply;
    } else {
      EXPECT_EQ(reply, std::string(kReplyDeclaration) + ResultElement(Service::MDFeStatusServico));
    }
    if (problem.empty()) {
      EXPECT_EQ(notes, "");
    } else {
      // The problem shows in the notes as well, in a single note.
      EXPECT_NE(notes.find(problem), std::string::npos) << notes;
      EXPECT_EQ(notes.find('\n', 1), notes.size() - 1) << notes;  // one note
    }
    // Only the Windows form names a proxy to go through.
    const auto tunnels = proxy.Received();
    EXPECT_EQ(tunnels.empty(), !c.problem.empty());
    if (!tunnels.empty()) {
      EXPECT_EQ(tunnels.back().credentials, "usuario:s3nh@");
    }
  }
}

// The message that goes out is the caller's, in UTF-8: a text that is not
// UTF-8 is refused, a file is read as the XML it is. The server's bytes tell.
TEST_F(CallTest, TheMessageGoesOutAsTheCallerGaveItInUtf8) {
  // A message with accented letters, so that any encoding other than UTF-8 shows in its bytes.
  const std::string body = "<consSitMDFe versao=\"3.00\"><xObs>São João</xObs></consSitMDFe>";
  // Converts UTF-8 text into `encoding` with iconv, run as a process.
  const auto encoded = [](const std::string& text, const std::string& encoding) {
    const auto result = mdfe::testsupport::RunProcess({"iconv", "-f", "UTF-8", "-t", encoding}, {.input = text});
    EXPECT_TRUE(result.Succeeded()) << result.Describe();
    return result.output;
  };
  // A declaration naming `encoding`, ended by CRLF as a file would have it.
  const auto declared = [](const std::string& encoding) {
    return "<?xml version=\"1.0\" encoding=\"" + encoding + "\"?>\r\n";
  };
  // The text export refuses any text that is not UTF-8 before sending. The file export decodes by
  // mark or declaration, so a UTF-16 file, with or without a mark, and a declared ISO-8859-1 file
  // go out, while a Latin-1 file with no declaration is refused.
  const struct {
    const char* what;
    std::optional<std::string> text;  // the text export's pXML; none: the file export
    std::string file;
    bool sent;
  } cases[] = {
      {"a Latin-1 text", encoded(body, "ISO-8859-1"), "", false},
      {"a text with an overlong UTF-8 form", "<consSitMDFe>\xC0\xBC</consSitMDFe>", "", false},
      {"a UTF-16 file behind its mark", std::nullopt, "\xFF\xFE" + encoded(declared("UTF-16") + body, "UTF-16LE"),
       true},
      {"a UTF-16 file without a mark", std::nullopt, encoded(declared("UTF-16") + body, "UTF-16LE"), true},
      {"an ISO-8859-1 file", std::nullopt, encoded(declared("ISO-8859-1") + body, "ISO-8859-1"), true},
      {"a Latin-1 file that does not say so", std::nullopt, encoded(body, "ISO-8859-1"), false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    LoopbackAuthorizer authorizer;
    authorizer.DefaultRow(kRowA);
    const fs::path in = authorizer.Store().Root() / "pedido.xml", out = authorizer.Store().Root() / "resposta.xml";
    if (c.text) {
      EXPECT_EQ(TransmitText(Service::MDFeConsulta, *c.text, 35, 2, "3.00", false, false, authorizer.Direct()),
                Error(std::string(kMessageNotUtf8)));
    } else {
      WriteFile(in, c.file);
      // A refused file leaves no reply file behind, and the message file keeps its bytes.
      EXPECT_EQ(TransmitFile(Service::MDFeConsulta, in.string(), out.string(), 35, 2, "3.00", false, false,
                             authorizer.Direct()),
                c.sent ? kReplyWritten : kFileFailed);
      EXPECT_EQ(fs::exists(out), c.sent);
      EXPECT_EQ(ReadFile(in), c.file);
    }
    const auto received = authorizer.Server().Received();
    ASSERT_EQ(received.size(), c.sent ? 1u : 0u);
    if (c.sent) {
      // Whatever the file's encoding, the server gets the same envelope: the body in UTF-8, with
      // the declaration gone.
      EXPECT_EQ(received[0].body, Envelope(Service::MDFeConsulta, 35, body));
    }
  }
}

// The error texts of an unknown environment or state come back whole, without
// kTransmissionErrorPrefix; when both are wrong, as with 99 and 3, the environment text is the one
// returned.
TEST_F(CallTest, RefusedStateAndEnvironment) {
  const struct {
    int iUF, iTipo;
    std::string_view text;
  } cases[] = {{99, 3, kUnknownEnvironmentText}, {35, 0, kUnknownEnvironmentText}, {34, 1, kUnknownStateText},
               {99, 2, kUnknownStateText}};
  // A bare store and no authorizer: each refusal comes before any connection, and the calls use
  // the default CallSettings.
  const platform::testsupport::TestStore store;
  const fs::path in = store.Root() / "pedido.xml", out = store.Root() / "resposta.xml";
  WriteFile(in, kStatusMessage);
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.iUF << "/" << c.iTipo);
    EXPECT_EQ(TransmitText(Service::MDFeConsulta, kStatusMessage, c.iUF, c.iTipo, "3.00", false, false), c.text);
    EXPECT_EQ(TransmitFile(Service::MDFeConsulta, in.string(), out.string(), c.iUF, c.iTipo, "3.00", false, false),
              kErrorTextWritten);
    // The file holds the error text with CRLF and no mark.
    EXPECT_EQ(ReadFile(out), std::string(c.text) + "\r\n");
  }
}

// Where the reply goes is settled before anything is sent, so that a reply
// (a batch's receipt) is never lost for want of a place to write it: a reply
// file that cannot be written gives -3 at once, the server sees nothing and
// both files keep their bytes. The rows marked `asUser` run as an ordinary
// user (nobody, when the tests run as root, who may write anything).
TEST_F(CallTest, TheReplyFileIsCheckedBeforeAnythingIsSent) {
  // It would take a request from every row: any row that sends shows.
  LoopbackAuthorizer authorizer(AnswerEveryService, nullptr, 16);
  authorizer.DefaultRow(kRowA);
  // The scratch folder is opened to others, so an unprivileged child can reach home inside it.
  const TempFolder scratch("reply-file-");
  fs::permissions(scratch.Path(), static_cast<fs::perms>(0755));
  const fs::path home = scratch.Path() / "home";
  const fs::path message = home / "pedido.xml", reply = home / "resposta.xml";
  const std::string earlier = "resposta antiga";
  // Writes a file with `mode` and hands it to the unprivileged user; lchown changes a link itself,
  // never what it points at.
  const auto put = [](const fs::path& path, const std::string& bytes, mode_t mode) {
    WriteFile(path, bytes);
    fs::permissions(path, static_cast<fs::perms>(mode));
    ASSERT_EQ(::lchown(path.c_str(), testcore::UnprivilegedUser(), testcore::UnprivilegedGroup()), 0);
  };
  const auto folder = [](const fs::path& path, mode_t mode) {
    fs::create_directory(path);
    fs::permissions(path, static_cast<fs::perms>(mode));
    ASSERT_EQ(::lchown(path.c_str(), testcore::UnprivilegedUser(), testcore::UnprivilegedGroup()), 0);
  };
  // make builds a row's situation in a fresh home and returns pInFile and pOutFile; asUser runs
  // the call in an unprivileged child; result is the code expected.
  struct Row {
    const char* what;
    std::function<std::pair<fs::path, fs::path>()> make;  // pInFile, pOutFile, in a fresh home
    bool asUser;
    int result;
  } rows[] = {
      {"an earlier reply file: replaced", [&] { put(reply, earlier, 0644); return std::pair(message, reply); }, false,
       kReplyWritten},
      {"pOutFile a link to pInFile: the link goes, the message stays",
       [&] {
         // A link in place of pOutFile. MakeWayForTheReply sees the link itself through lstat and
         // skips the identity check. It then removes the link and writes a new file, so the
         // message stays untouched.
         fs::create_symlink(message, reply);
         return std::pair(message, reply);
       },
       false, kReplyWritten},
      {"the same name in and out", [&] { return std::pair(message, message); }, false, kFileFailed},
      {"pOutFile a second name of pInFile",
       [&] {
         // A hard link shares the message's device and inode, so lstat on pOutFile finds the same
         // file that stat finds for pInFile, and the call is refused.
         fs::create_hard_link(message, reply);
         return std::pair(message, reply);
       },
       false, kFileFailed},
      {"pInFile a link to pOutFile",
       [&] {
         // The message now lives under the reply's name, and pInFile is a link to it; stat follows
         // that link to the very file at pOutFile, so the call is refused.
         fs::rename(message, reply);
         fs::create_symlink(reply, message);
         return std::pair(message, reply);
       },
       false, kFileFailed},
      {"a read-only pOutFile", [&] { put(reply, earlier, 0444); return std::pair(message, reply); }, true,
       kFileFailed},
      {"pOutFile in a folder the user may not write",
       [&] {
         // The earlier reply's mode would let it be replaced, but its folder is then made
         // read-only, so the file cannot be removed.
         folder(home / "respostas", 0755);
         put(home / "respostas" / "resposta.xml", earlier, 0644);
         fs::permissions(home / "respostas", static_cast<fs::perms>(0555));
         return std::pair(message, home / "respostas" / "resposta.xml");
       },
       true, kFileFailed},
      {"a new pOutFile in a folder the user may not write",
       [&] {
         // A folder the user may not write, with no reply in it: a new file cannot be made there.
         folder(home / "respostas", 0555);
         return std::pair(message, home / "respostas" / "resposta.xml");
       },
       true, kFileFailed},
      {"pOutFile in a missing folder", [&] { return std::pair(message, home / "ausente" / "resposta.xml"); }, false,
       kFileFailed},
      {"pOutFile a folder",
       [&] {
         // A folder named like the reply is not a regular file, so it is never replaced.
         folder(reply, 0755);
         return std::pair(message, reply);
       },
       false, kFileFailed},
      {"no pOutFile", [&] { return std::pair(message, fs::path()); }, false, kFileFailed},
      {"no pInFile: the earlier reply goes all the same",
       [&] {
         // The input is missing, but the reply file is made way for first, so the earlier reply is
         // removed all the same.
         put(reply, earlier, 0644);
         return std::pair(home / "ausente.xml", reply);
       },
       false, kInputMissing},
      {"pInFile a folder",
       [&] {
         put(reply, earlier, 0644);
         return std::pair(home, reply);
       },
       false, kInputMissing},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.what);
    // Every row starts from a fresh home. Owner permissions are given back to each real folder
    // first, so that remove_all can empty folders a row made read-only; links are left alone.
    if (fs::exists(home)) {
      for (const auto& e : fs::recursive_directory_iterator(home))
        if (e.is_directory() && !e.is_symlink()) fs::permissions(e.path(), fs::perms::owner_all, fs::perm_options::add);
      fs::remove_all(home);
    }
    folder(home, 0755);
    put(message, kStatusMessage, 0644);
    const auto [in, out] = row.make();
    // Snapshots of both files, of what pOutFile was and of how many requests the server had, for
    // the checks after the call.
    const std::string inBefore = fs::is_regular_file(in) ? ReadFile(in) : "";
    const std::string outBefore = fs::is_regular_file(out) ? ReadFile(out) : "";
    const fs::file_type outWas = fs::symlink_status(out).type();
    const std::size_t sentBefore = authorizer.Server().Received().size();

    const auto transmit = [&] {
      return TransmitFile(Service::MDFeStatusServico, in.string(), out.string(), 35, 2, "3.00", false, false,
                          authorizer.Direct());
    };
    int result = 0;
    if (row.asUser) {
      // Refused before the store or the network are touched, so the child needs neither.
      const auto child = testcore::RunInChild([&] { return std::to_string(transmit()); }, {.unprivileged = true});
      ASSERT_TRUE(child.ended) << child.errors;
      result = std::stoi(child.result);
    } else {
      result = transmit();
    }
    EXPECT_EQ(result, row.result);

    const std::size_t sent = authorizer.Server().Received().size() - sentBefore;
    // Only a written reply may have cost a request; every refusal happens before anything is sent.
    EXPECT_EQ(sent, row.result == kReplyWritten ? 1u : 0u);
    if (fs::is_regular_file(in)) {
      EXPECT_EQ(ReadFile(in), inBefore);
    }
    // A refusal leaves pOutFile as it was: a link stays a link, and a regular file keeps its
    // bytes.
    if (row.result == kFileFailed) {
      EXPECT_EQ(fs::symlink_status(out).type(), outWas);
      if (outWas == fs::file_type::regular) {
        EXPECT_EQ(ReadFile(out), outBefore);
      }
    } else if (row.result == kReplyWritten) {
      // A written reply is a new regular file, never a link, and starts with the mark and the
      // reply's declaration.
      EXPECT_TRUE(fs::is_regular_file(fs::symlink_status(out)));
      EXPECT_EQ(ReadFile(out).rfind(kBom + std::string(kReplyDeclaration), 0), 0u);
    } else {
      EXPECT_FALSE(fs::exists(fs::symlink_status(out)));  // an earlier reply never passes for this call's
    }
    // No row, refused or not, may leave a file whose name starts with a dot anywhere in home.
    for (const auto& entry : fs::recursive_directory_iterator(home))
      EXPECT_NE(entry.path().filename().string().front(), '.') << entry.path();  // no temporary left behind
  }
}

// A mistaken message file (a disk image, a file of zeros) is refused at its
// fstat, or at its first byte when it is no XML: -3 at once, nothing sent,
// the file never read whole nor decoded, as the child's peak resident
// memory shows. The reply file is made way for as always.
TEST_F(CallTest, AMistakenMessageFileIsRefusedBeforeItIsRead) {
  LoopbackAuthorizer authorizer;
  authorizer.DefaultRow(kRowA);
  const fs::path in = authorizer.Store().Root() / "pedido.xml", out = authorizer.Store().Root() / "resposta.xml";
  // Each case makes a message file the export must refuse without reading it whole: a sparse file
  // one byte over sv::kFileSizeLimit, a gibibyte and 200 MiB of allocated zeros, and an earlier
  // call's error text.
  const struct {
    const char* what;
    std::function<void()> make;
  } cases[] = {
      {"a sparse file over 256 MiB", [&] { testcore::MakeSparseFile(in, sv::kFileSizeLimit + 1, kStatusMessage); }},
      {"a gibibyte of zeros", [&] { testcore::MakeAllocatedFile(in, std::uint64_t{1} << 30); }},
      {"200 MiB of zeros", [&] { testcore::MakeAllocatedFile(in, std::uint64_t{200} << 20); }},
      {"an error text of an earlier call", [&] { WriteFile(in, std::string(kUnknownStateText) + "\r\n"); }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    fs::remove(in);
    c.make();
    // An earlier reply is put at pOutFile each time; the reply file is made way for before the
    // message is read, so it must be gone afterwards.
    WriteFile(out, "resposta antiga");
    // The call runs in a child, so its peak resident memory can be measured apart from this
    // process.
    const auto child = testcore::RunInChild([&] {
      return std::to_string(TransmitFile(Service::MDFeStatusServico, in.string(), out.string(), 35, 2, "3.00", false,
                                         false, authorizer.Direct()));
    });
    ASSERT_TRUE(child.ended) << child.errors;
    EXPECT_EQ(child.result, std::to_string(kFileFailed));
    // Growth under 64 MiB shows the file was not read in.
    EXPECT_LT(child.ResidentGrowth(), std::size_t{64} << 20) << "read in";
    EXPECT_FALSE(fs::exists(out));
  }
  fs::remove(in);
  // No case sent anything to the server.
  EXPECT_TRUE(authorizer.Server().Received().empty());
}

}  // namespace
}  // namespace mdfe::transmission
