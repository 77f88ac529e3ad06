// The twelve exports in-process, reaching the loopback authorizer the way a
// host does: through "proxy_config.res", the trust folder and
// "DefCertificado.res" (the library has no other way in).
#include "pondaviz.h"

#include <gtest/gtest.h>

#include <functional>
#include <thread>
#include <utility>

#include "call_fixture.h"
#include "platform/dialogs/dialog_selection.h"
#include "platform/dialogs/scripted_dialogs.h"
#include "selvarin.h"
#include "testsupport/files.h"

namespace mdfe::transmission {
namespace {

namespace fs = std::filesystem;
using loopback::testsupport::ServerCertificates;
using mdfe::testsupport::ReadFile;
using mdfe::testsupport::WriteFile;
using platform::testsupport::Certificates;
using platform::testsupport::kRowA;
using namespace testsupport;

// One consStatServMDFe message serves every call in these tests, even for services that expect
// other messages. The checks therefore look at each service's result element and at how the
// request was routed, not at a reply to this content.
const char* const kMessage = "<consStatServMDFe xmlns=\"http://www.portalfiscal.inf.br/mdfe\" versao=\"3.00\">"
                             "<tpAmb>2</tpAmb><xServ>STATUS</xServ></consStatServMDFe>";

using TextExport = const char* (*)(const char*, int32_t, int32_t, const char*, int32_t, int32_t);
using FileExport = int32_t (*)(const char*, const char*, int32_t, int32_t, const char*, int32_t, int32_t);

// Pairs a service with its two exports so one loop can drive all twelve. The pointer types must
// match the prototypes of pondaviz.h exactly, or the table below does not compile.
struct Export {
  Service service;
  TextExport text;
  FileExport file;
};
const Export kExports[] = {
    {Service::MDFeRecepcao, fncMDFeRecepcao, fncMDFeRecepcaoPath},
    {Service::MDFeRetRecepcao, fncMDFeRetRecepcao, fncMDFeRetRecepcaoPath},
    {Service::MDFeConsulta, fncMDFeConsulta, fncMDFeConsultaPath},
    {Service::MDFeStatusServico, fncMDFeStatusServico, fncMDFeStatusServicoPath},
    {Service::MDFeRecepcaoEvento, fncMDFeRecepcaoEvento, fncMDFeRecepcaoEventoPath},
    {Service::MDFeConsNaoEnc, fncMDFeConsNaoEnc, fncMDFeConsNaoEncPath},
};

// Each test runs with a scripted dialog port installed for its lifetime, so no real picker or
// message window opens. port_ is declared before scoped_ so that it exists when scoped_ takes it.
class ExportsTest : public ::testing::Test {
protected:
  std::shared_ptr<platform::ScriptedDialogPort> port_ = std::make_shared<platform::ScriptedDialogPort>();
  platform::ScopedDialogPort scoped_{port_};
};

TEST_F(ExportsTest, EveryExportThroughThePublicSettings) {
  // 2 * kServiceCount matches the loop below: one text and one file call for each of the six
  // services.
  LoopbackAuthorizer authorizer(AnswerEveryService, nullptr, 2 * kServiceCount);
  authorizer.DefaultRow(kRowA);
  authorizer.StartProxy();
  const fs::path in = authorizer.Store().Root() / "pedido.xml", out = authorizer.Store().Root() / "resposta.xml";
  WriteFile(in, kMessage);
  for (const Export& e : kExports) {
    SCOPED_TRACE(Definition(e.service).name);
    const std::string element = std::string(kReplyDeclaration) + ResultElement(e.service);
    // The text result is the declaration followed at once by the service's result element, with no
    // line ending.
    EXPECT_EQ(e.text(kMessage, 43, 2, "3.00", 0, 0), element);
    EXPECT_EQ(e.file(in.c_str(), out.c_str(), 43, 2, "3.00", 0, 0), PONDAVIZ_FILE_WRITTEN);
    // The file form of the same reply: a UTF-8 byte-order mark (EF BB BF), the element, then CR
    // LF, since every line of pOutFile ends in CR LF.
    EXPECT_EQ(ReadFile(out), "\xEF\xBB\xBF" + element + "\r\n");
  }
  // Every request, from both the text and the file calls, presented row A's certificate as the TLS
  // client certificate.
  for (const auto& r : authorizer.Server().Received()) EXPECT_EQ(r.clientCertificateDer, Certificates().certADer);
  // The not-closed query goes to homologation like the others.
  EXPECT_EQ(authorizer.Server().Received().back().head.Header("Host"), "mdfe-homologacao.svrs.rs.gov.br");
}

// Only the low octet of each value decides. 0x100 and -256 (0xFFFFFF00) have a zero low octet and
// read false; 0x101 (01) and 0x7FFFFF80 (80) read true.
TEST_F(ExportsTest, OnlyTheLowOctetOfABooleanCounts) {
  const struct {
    int32_t value;
    bool set;
  } cases[] = {{0, false}, {1, true}, {0x100, false}, {0x101, true}, {-256, false}, {0x7FFFFF80, true}};
  LoopbackAuthorizer authorizer(AnswerEveryService, nullptr, 8);
  authorizer.DefaultRow(kRowA);
  authorizer.StartProxy();
  for (const auto& c : cases) {
    SCOPED_TRACE(c.value);
    const std::string result = fncMDFeStatusServico(kMessage, 35, 2, "3.00", c.value, 0);
    // A raw exchange begins with the posted SOAP envelope. A parsed result puts the service's
    // result element after the declaration, so this prefix tells bRaw set from bRaw clear.
    EXPECT_EQ(result.rfind("<?xml version=\"1.0\" encoding=\"utf-8\"?><soap12:Envelope ", 0) == 0, c.set) << result;
  }
  for (const auto& c : cases) {
    SCOPED_TRACE(c.value);
    // This server's certificate names another host, so only a set bIgnoreInvalidCerts lets the
    // call through. An error prefix in the result means the flag read false.
    LoopbackAuthorizer wrongName(AnswerEveryService, &ServerCertificates().wrongName, 1);
    wrongName.DefaultRow(kRowA);
    wrongName.StartProxy();
    const std::string result = fncMDFeStatusServico(kMessage, 35, 2, "3.00", 0, c.value);
    EXPECT_EQ(result.rfind(PONDAVIZ_ERROR_PREFIX, 0) != 0, c.set) << result;
  }
}

TEST_F(ExportsTest, NullTextsCountAsEmpty) {
  LoopbackAuthorizer authorizer;
  authorizer.DefaultRow(kRowA);
  authorizer.StartProxy();
  // Null pXML and null pVersaoDados are sent as empty texts: the versaoDados element and
  // mdfeDadosMsg are posted with nothing inside.
  fncMDFeStatusServico(nullptr, 35, 2, nullptr, 0, 0);
  ASSERT_EQ(authorizer.Server().Received().size(), 1u);
  EXPECT_NE(authorizer.Server().Received()[0].body.find("<versaoDados></versaoDados>"), std::string::npos);
  EXPECT_NE(authorizer.Server().Received()[0].body.find("MDFeStatusServico\"></mdfeDadosMsg>"), std::string::npos);
  const fs::path in = authorizer.Store().Root() / "pedido.xml", out = authorizer.Store().Root() / "resposta.xml";
  WriteFile(in, kMessage);
  EXPECT_EQ(fncMDFeStatusServicoPath(nullptr, out.c_str(), 35, 2, nullptr, 0, 0), PONDAVIZ_FILE_INPUT_MISSING);
  EXPECT_EQ(fncMDFeStatusServicoPath(in.c_str(), nullptr, 35, 2, nullptr, 0, 0), PONDAVIZ_FILE_FAILED);
  EXPECT_EQ(authorizer.Server().Received().size(), 1u);  // a reply with nowhere to go is not asked for
}

// The file exports settle where the reply goes before anything is sent.
TEST_F(ExportsTest, AReplyFileThatCannotBeWrittenFailsBeforeAnythingIsSent) {
  LoopbackAuthorizer authorizer;
  authorizer.DefaultRow(kRowA);
  authorizer.StartProxy();
  const fs::path in = authorizer.Store().Root() / "a.xml";
  WriteFile(in, kMessage);
  const struct {
    const char* what;
    fs::path out;
  } cases[] = {
      {"the same file in and out", in},
      {"in a missing folder", authorizer.Store().Root() / "ausente" / "resposta.xml"},
      {"a folder", authorizer.Store().Root()},
  };
  // The three cases are the message file itself, a path in a folder that does not exist, and an
  // existing folder. Each is refused while the message stays as it was.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(fncMDFeStatusServicoPath(in.c_str(), c.out.c_str(), 35, 2, "3.00", 0, 0), PONDAVIZ_FILE_FAILED);
    EXPECT_EQ(ReadFile(in), kMessage);
  }
  // The folder passed as pOutFile is not removed when the call is refused.
  EXPECT_TRUE(fs::is_directory(authorizer.Store().Root()));
  EXPECT_TRUE(authorizer.Server().Received().empty());
}

// Links, as pondaviz.h says: a pOutFile that is a symbolic link to pInFile
// is removed, not followed, and the reply takes its place while the message
// stays; a second name of pInFile, or a pInFile that is a link to pOutFile,
// is the message itself: -3, nothing sent, both as they were.
TEST_F(ExportsTest, WhatTheFileExportsDoWithLinks) {
  LoopbackAuthorizer authorizer;
  authorizer.DefaultRow(kRowA);
  authorizer.StartProxy();
  const fs::path message = authorizer.Store().Root() / "pedido.xml", reply = authorizer.Store().Root() / "resposta.xml";
  const struct {
    const char* what;
    std::function<std::pair<fs::path, fs::path>()> make;  // pInFile, pOutFile
    int32_t result;
  } cases[] = {
      {"pOutFile a symbolic link to pInFile",
       [&] {
         // The export removes the link instead of following it, so the reply becomes a regular
         // file and the message behind the link is untouched.
         fs::create_symlink(message, reply);
         return std::pair(message, reply);
       },
       PONDAVIZ_FILE_WRITTEN},
      {"pOutFile a second name of pInFile",
       [&] {
         // A hard link makes the reply path a second name of the message itself, so the call is
         // refused.
         fs::create_hard_link(message, reply);
         return std::pair(message, reply);
       },
       PONDAVIZ_FILE_FAILED},
      {"pInFile a symbolic link to pOutFile",
       [&] {
         const fs::path link = authorizer.Store().Root() / "atalho.xml";
         // The message moves to the reply path and atalho.xml points at it. pInFile is then a link
         // to pOutFile and is refused.
         fs::rename(message, reply);
         fs::create_symlink(reply, link);
         return std::pair(link, reply);
       },
       PONDAVIZ_FILE_FAILED},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    for (const char* name : {"pedido.xml", "resposta.xml", "atalho.xml"}) fs::remove(authorizer.Store().Root() / name);
    WriteFile(message, kMessage);
    const auto [in, out] = c.make();
    const std::size_t sentBefore = authorizer.Server().Received().size();
    EXPECT_EQ(fncMDFeStatusServicoPath(in.c_str(), out.c_str(), 35, 2, "3.00", 0, 0), c.result);
    EXPECT_EQ(authorizer.Server().Received().size() - sentBefore, c.result == PONDAVIZ_FILE_WRITTEN ? 1u : 0u);
    // In the third case, in is the link, so this reads resposta.xml, which still holds the
    // message.
    EXPECT_EQ(ReadFile(in), kMessage) << "the message stays";
    if (c.result == PONDAVIZ_FILE_WRITTEN) {
      EXPECT_FALSE(fs::is_symlink(out));
      EXPECT_EQ(ReadFile(out), "\xEF\xBB\xBF" + std::string(kReplyDeclaration) +
                                   ResultElement(Service::MDFeStatusServico) + "\r\n");
    } else {
      // On refusal, out is still a regular file: the hard link, or the message that was moved
      // there.
      EXPECT_EQ(fs::symlink_status(out).type(), fs::file_type::regular);
    }
  }
}

// A dialog that calls into both libraries while the picker is open, as a Qt
// host's event loop may.
class ReenteringPort final : public platform::DialogPort {
public:
  platform::DialogBackend Backend() const override { return platform::DialogBackend::Scripted; }
  void ShowMessage(const platform::MessageRequest&) override {}
  platform::ChooserAnswer Choose(const platform::ChooserRequest&) override {
    // Both exports are refused while the outer call holds the lock. The file export fails without
    // looking at the nonexistent paths.
    text = fncMDFeConsulta(kMessage, 35, 2, "3.00", 0, 0);
    file = fncMDFeConsultaPath("/nonexistent/pedido.xml", "/nonexistent/resposta.xml", 35, 2, "3.00", 0, 0);
    const char* digit = nullptr;
    // The signing library has its own lock, so its check-digit call still succeeds from inside a
    // transmission call.
    selvarinStatus = fncDVMDFe("3525121122233300018158001000000123112345678", &digit);
    selvarinDigit = digit ? digit : "";
    // The answer picks row A, so the outer call goes on and sends its request.
    return {true, kRowA, false};
  }
  std::string text, selvarinDigit;
  int32_t file = 0;
  uint32_t selvarinStatus = 1;
};

TEST_F(ExportsTest, ACallFromInsideARunningCallIsRefusedButTheSigningLibraryIsNotLocked) {
  LoopbackAuthorizer authorizer;
  // With no default row set, the outer call must open the picker, which is the reentering port
  // installed below.
  authorizer.StartProxy();
  auto reentering = std::make_shared<ReenteringPort>();
  const platform::ScopedDialogPort scoped(reentering);
  EXPECT_EQ(fncMDFeStatusServico(kMessage, 35, 2, "3.00", 0, 0),
            std::string(kReplyDeclaration) + ResultElement(Service::MDFeStatusServico));
  EXPECT_EQ(reentering->text, PONDAVIZ_CALL_RUNNING);
  EXPECT_EQ(reentering->file, PONDAVIZ_FILE_FAILED);
  EXPECT_EQ(reentering->selvarinStatus, SELVARIN_OK);
  EXPECT_EQ(reentering->selvarinDigit.size(), 1u);
  // Only the outer call reached the server.
  EXPECT_EQ(authorizer.Server().Received().size(), 1u);
}

TEST_F(ExportsTest, AReturnedTextStaysUntilTheSameThreadsNextCall) {
  // iUF 99 is unknown. The other thread's call gets the iTipo text because iTipo 7 is checked
  // first, and that call does not replace this thread's text.
  const char* mine = fncMDFeConsulta(kMessage, 99, 2, "3.00", 0, 0);
  std::thread([] { EXPECT_STREQ(fncMDFeConsulta(kMessage, 35, 7, "3.00", 0, 0), PONDAVIZ_UNKNOWN_ITIPO); }).join();
  EXPECT_STREQ(mine, PONDAVIZ_UNKNOWN_IUF);
}

}  // namespace
}  // namespace mdfe::transmission
