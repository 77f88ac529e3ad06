// The document form's own operations: loading and saving (memory and file),
// the index and the removal of nodes, and the two drivers' framing.
#include "platform/certpicker/testsupport/test_store.h"
#include "signing/mainform/main_form.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include "platform/dialogs/scripted_dialogs.h"
#include "platform/strings/text_lines.h"
#include "xmlsig/core/text.h"
#include "xmlsig/xml/sibling_steps.h"

namespace mdfe::signing {
namespace {

using platform::JoinLines;
using platform::SplitLines;

using namespace platform::testsupport;
namespace fs = std::filesystem;

constexpr std::string_view kPrefix = "\xEF\xBB\xBF<?xml version=\"1.0\" encoding=\"utf-8\"?>";

class MainFormTest : public ::testing::Test {
protected:
  TestStore store_;
  std::shared_ptr<platform::ScriptedDialogPort> port_ = std::make_shared<platform::ScriptedDialogPort>();
  TfrmMain form_{port_};
};

TEST_F(MainFormTest, CreatedEmpty) {
  EXPECT_EQ(TfrmMain::kCaption, "NF-e");
  ASSERT_EQ(form_.tvXML().Count(), 1);
  EXPECT_EQ(form_.tvXML()[0].caption, u"#document");
  EXPECT_EQ(form_.CertificateIndex(), -1);
}

TEST_F(MainFormTest, MemoryDocumentRoundTrip) {
  form_.SetMemoryDocument("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n<r a='1'>\r\n  <b>São &amp; Paulo</b>\r\n</r>\r\n");
  form_.prcCarregaXML();
  EXPECT_EQ(form_.fncgetNode(u"B", 0), 3);
  form_.prcSalvaXML();
  EXPECT_EQ(form_.MemoryDocument(),
            std::string(kPrefix) + "<r a='1'>\n  <b>São &amp; Paulo</b>\n</r>");
}

TEST_F(MainFormTest, DocumentWithoutDeclarationGetsNone) {
  form_.SetMemoryDocument("<r/>");
  form_.prcCarregaXML();
  form_.prcSalvaXML();
  EXPECT_EQ(form_.MemoryDocument(), "\xEF\xBB\xBF<r/>");
}

TEST_F(MainFormTest, LoadFailureIsShownAndRaises) {
  form_.SetMemoryDocument("<r><a></r>");
  EXPECT_ANY_THROW(form_.prcCarregaXML());
  ASSERT_EQ(port_->MessageTexts().size(), 1u);
  EXPECT_EQ(port_->MessageTexts()[0].rfind("Error: ", 0), 0u);
  const auto& call = std::get<platform::ScriptedDialogPort::MessageCall>(port_->Calls()[0]);
  EXPECT_EQ(call.request.kind, platform::MessageKind::Error);

  form_.SetFileName((store_.Root() / "nada.xml").string());
  EXPECT_ANY_THROW(form_.prcCarregaXML());  // cannot be opened: raised, nothing shown
  EXPECT_EQ(port_->MessageTexts().size(), 1u);
}

TEST_F(MainFormTest, FileIsReplacedWholeAndLinksStayLinks) {
  const fs::path real = store_.Root() / "real.xml";
  WriteFile(real, "<r>\n  <KeyValue/>\n</r>\n", 0640);
  const fs::path link = store_.Root() / "link.xml";
  fs::create_symlink(real, link);
  form_.SetFileName(link.string());
  form_.prcCarregaXML();
  form_.prcremoveNode(u"KeyValue");
  form_.prcSalvaXML();
  EXPECT_TRUE(fs::is_symlink(link));
  EXPECT_EQ(ReadFile(real), "\xEF\xBB\xBF<r>\n  \n</r>");
  EXPECT_EQ(fs::status(real).permissions() & fs::perms::all,
            fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
  std::vector<std::string> names;
  for (const auto& entry : fs::directory_iterator(store_.Root())) names.push_back(entry.path().filename());
  std::sort(names.begin(), names.end());
  EXPECT_EQ(names, (std::vector<std::string>{"data", "host", "link.xml", "real.xml"}));  // no temporary file left
}

TEST_F(MainFormTest, TextDriverFailsWithTheFixedTextAndKeepsTheLines) {
  const std::vector<std::string> original = {"<MDFe>", "  <nada/>", "</MDFe>"};
  std::vector<std::string> lines = original;
  std::string result = "stale";
  form_.prcAssinaTexto(lines, result);
  EXPECT_EQ(result, kSigningErrorText);
  EXPECT_EQ(lines, original);

  lines = {"<MDFe>", "<infMDFe"};  // not well formed
  form_.prcAssinaTexto(lines, result);
  EXPECT_EQ(result, kSigningErrorText);
  EXPECT_EQ(port_->MessageTexts().size(), 1u);
}

TEST_F(MainFormTest, FileDriverLeavesAFileItCannotSign) {
  const fs::path file = store_.Root() / "d.xml";
  const std::string text = "<MDFe><infMDFe versao=\"3.00\"><ide/></infMDFe></MDFe>";  // no Id
  WriteFile(file, text);
  EXPECT_EQ(form_.fncAssinaArquivo(file.string()), kFileNotSigned);
  EXPECT_EQ(ReadFile(file), text);
}

// The signing road reads strictly: each leniency a plain load keeps is
// refused there with the load's error (shown, and the driver's -1), while a
// plain load still reads the same document; the file stays as it was. The
// road refuses a few documents of its own after the load too (the reason on
// standard error, as a call by index tells it). The string driver reads
// valid UTF-8 as UTF-8 whatever its declaration names, so a declaration that
// a file is refused for does not stop it.
TEST_F(MainFormTest, TheRoadRefusesWhatAPlainLoadLetsThrough) {
  store_.PutStandardRows();
  struct Case {
    const char* name;
    std::string prologue;  // before the root element
    std::string inside;    // inside infMDFe, after ide
    std::string epilogue = "";   // after the root element
    const char* reason = "";     // of the strict load or of the road; "" for a document the road signs
    std::string rootAttributes = "";  // more attributes of the root element
    bool textSigns = false;      // the string driver signs it all the same
  };
  using namespace std::string_literals;
  const char* const kDoctype = "TSvXMLDOMDocument: a document type declaration is not allowed";
  const char* const kRepeatedId = "o Id \"MDFe1\" do elemento a assinar está em mais de um atributo Id";
  const Case cases[] = {
      {"a well-formed document", "", "<obs a='1' b=\"2\">ok &amp; <![CDATA[]]]]></obs><!-- - --><?p d?>"},
      {"several root elements", "", "", "<MDFe/>", "TSvXMLDOMDocument: a second root element"},
      {"a bare document type", "<!DOCTYPE MDFe>", "", "", kDoctype},
      {"a document type after the root", "", "", "<!DOCTYPE MDFe>", kDoctype},
      {"a document type with an external identifier", "<!DOCTYPE MDFe SYSTEM \"mdfe.dtd\">", "", "", kDoctype},
      {"an entity of the internal subset", "<!DOCTYPE MDFe [<!ENTITY e \"x\">]>", "<obs>&e;</obs>", "", kDoctype},
      {"a default attribute of the internal subset", "<!DOCTYPE MDFe [<!ATTLIST infMDFe dhEmi CDATA \"hoje\">]>", "",
       "", kDoctype},
      {"a repeated attribute", "", "<obs a='1' a='2'/>", "", "TSvXMLDOMElement: repeated attribute [a]"},
      {"< in an attribute value", "", "<obs a='<'/>", "", "TSvXMLDOMAttr: '<' in attribute value"},
      {"no space between attributes", "", "<obs a='1'b='2'/>", "",
       "TSvXMLDOMElement: space expected before an attribute"},
      {"]]> in text", "", "<obs>]]></obs>", "", "TSvXMLDOMText: ']]>' in text"},
      {"-- in a comment", "", "<!-- a -- b -->", "", "TSvXMLDOMComment: '--' in comment"},
      {"a comment ending in --->", "", "<!-- a --->", "", "TSvXMLDOMComment: '--' in comment"},
      {"a name starting with a digit", "", "<obs 1a='1'/>", "", "TSvXMLDOMElement: name expected"},
      {"an instruction without target", "", "<? x?>", "", "TSvXMLDOMProcessingInstruction: target expected"},
      {"a reserved instruction target", "", "<?XML x?>", "",
       "TSvXMLDOMProcessingInstruction: reserved target [XML]"},
      {"a raw control character in text", "", "<obs>\x01</obs>", "",
       "TSvXMLParser: character U+0001 is not allowed in XML"},
      {"a raw control character in an attribute", "", "<obs a='\x1F'/>", "",
       "TSvXMLParser: character U+001F is not allowed in XML"},
      {"U+FFFF in text", "", "<obs>\xEF\xBF\xBF</obs>", "", "TSvXMLParser: character U+FFFF is not allowed in XML"},
      {"version 2.0", "<?xml version=\"2.0\"?>", "", "", "ParseStartUp: unsupported version [2.0]"},
      {"no space before encoding", "<?xml version=\"1.0\"encoding=\"UTF-8\"?>", "", "",
       "ParseStartUp: space expected before \"encoding\""},
      {"an unknown encoding", "<?xml version=\"1.0\" encoding=\"x-unknown\"?>", "", "",
       "ParseStartUp: unknown encoding [x-unknown]", "", true},
      {"windows-1252 bytes without a character", "<?xml version=\"1.0\" encoding=\"windows-1252\"?>", "<obs>\x81</obs>",
       "", "TSvXMLParser: byte 0x81 is no character in windows-1252"},
      {"a mark of UTF-8 and a declaration of ISO-8859-1",
       "\xEF\xBB\xBF<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?>", "<obs>S\xC3\xA3o</obs>", "",  // UTF-8 bytes under an ISO-8859-1 declaration
       "ParseStartUp: encoding [ISO-8859-1] differs from the byte-order mark", "", true},
      {"an undeclared prefix", "", "<p:obs/>", "", "TSvXMLDOMElement: undeclared prefix [p]"},
      {"one attribute under two prefixes", "", "<obs xmlns:p='urn:u' xmlns:q='urn:u' p:x='1' q:x='2'/>", "",
       "TSvXMLDOMElement: repeated attribute [x] in namespace [urn:u]"},
      {"a prefix bound to no namespace", "", "<obs xmlns:p=''/>", "",
       "TSvXMLDOMElement: the prefix [p] is bound to no namespace"},
      {"the Id again on an element inside", "", "<obs Id=\"MDFe1\"/>", "", kRepeatedId},
      {"the Id again under another letter case", "", "<obs ID=\"MDFe1\"/>", "", kRepeatedId},
      {"the Id again on the root, before infMDFe", "", "", "", kRepeatedId, " id=\"MDFe1\""},
      {"the Id again as xml:id, which libxml2 resolves first", "", "<obs xml:id=\"MDFe1\"/>", "", kRepeatedId},
      {"another value repeated, or the Id in another attribute", "",
       "<obs Id='x'/><obs Id='x'/><obs ref='MDFe1'/><obs xml:id='y'/><obs xml:ID='MDFe1'/>"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const std::string text = c.prologue + "<MDFe xmlns=\"http://www.portalfiscal.inf.br/mdfe\"" + c.rootAttributes +
                             "><infMDFe Id=\"MDFe1\" versao=\"3.00\"><ide><cUF>35</cUF></ide>" + c.inside +
                             "</infMDFe></MDFe>" + c.epilogue;
    // A plain load reads it.
    auto plain = sv::TSvXMLDOMDocument::Create();
    EXPECT_NO_THROW(plain->LoadFromBytes(text, u"utf-8"));

    const fs::path file = store_.Root() / "d.xml";
    WriteFile(file, text);
    auto port = std::make_shared<platform::ScriptedDialogPort>();
    TfrmMain form(port);
    form.SetCertificateIndex(kRowA);
    ::testing::internal::CaptureStderr();
    const int result = form.fncAssinaArquivo(file.string());
    const std::string errors = ::testing::internal::GetCapturedStderr();
    const std::vector<std::string> shown = port->MessageTexts();
    std::vector<std::string> lines = SplitLines(text);
    std::string signedText;
    ::testing::internal::CaptureStderr();
    form.prcAssinaTexto(lines, signedText);
    ::testing::internal::GetCapturedStderr();
    if (*c.reason == 0) {
      EXPECT_EQ(result, kFileSigned);
      EXPECT_NE(ReadFile(file).find("<SignatureValue>"), std::string::npos);
      EXPECT_NE(signedText.find("<SignatureValue>"), std::string::npos);
      continue;
    }
    EXPECT_EQ(result, kFileNotSigned);
    EXPECT_EQ(ReadFile(file), text);
    // Told once: in the load's error box, or on the call's channel.
    ASSERT_EQ(shown.size() + (errors.empty() ? 0 : 1), 1u) << errors;
    const std::string told = shown.empty() ? errors : shown[0];
    EXPECT_NE(told.find(c.reason), std::string::npos) << told;
    if (c.textSigns)
      EXPECT_NE(signedText.find("<SignatureValue>"), std::string::npos) << signedText;
    else
      EXPECT_EQ(signedText, kSigningErrorText);
  }
}

// The whole road (load, index, digest, signature, KeyInfo stripped, save)
// over an element with many children: the sibling steps it takes grow with
// the count of children, not with its square (counted, not timed).
TEST_F(MainFormTest, SigningAWideDocumentTakesLinearSteps) {
  store_.PutStandardRows();
  const auto stepsToSign = [&](int children) {
    std::string text = "<MDFe xmlns=\"http://www.portalfiscal.inf.br/mdfe\"><infMDFe Id=\"MDFe1\" versao=\"3.00\">";
    for (int i = 0; i < children; ++i) text += "<infDoc><chave>" + std::to_string(i) + "</chave></infDoc>\n";
    text += "</infMDFe></MDFe>";
    const fs::path file = store_.Root() / "wide.xml";
    WriteFile(file, text);
    TfrmMain form(port_);
    form.SetCertificateIndex(kRowA);
    const sv::SiblingStepCount steps;
    EXPECT_EQ(form.fncAssinaArquivo(file.string()), kFileSigned);
    return steps.Steps();
  };
  const std::uint64_t few = stepsToSign(2000);
  const std::uint64_t many = stepsToSign(8000);
  EXPECT_LE(many, 5 * few) << few << " steps for 2000 children, " << many << " for 8000";
  EXPECT_LE(many, 40u * 8000);
}

// The reference's URI is "#" + the Id: an Id that is not a name (NCName) is
// one no verifier resolves, and the road refuses it before anything is signed.
TEST_F(MainFormTest, AnIdThatIsNoNameIsRefused) {
  store_.PutStandardRows();
  struct Case {
    const char* id;  // as written in the attribute
    bool signs;
  };
  const Case cases[] = {
      {"MDFe35240312345678000195580010000001231000001230", true},
      {"_x.1-2", true},
      {"IDção", true},
      {"MDFe 1", false},
      {" MDFe1", false},
      {"MDFe&quot;1", false},
      {"MDFe'1", false},
      {"a(b)", false},
      {"ns:MDFe1", false},
      {"xpointer(id('MDFe1'))", false},
      {"1MDFe", false},
      {"-MDFe", false},
      {"MDFe&#x9;1", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.id);
    const std::string text = std::string("<MDFe xmlns=\"http://www.portalfiscal.inf.br/mdfe\"><infMDFe Id=\"") + c.id +
                             "\" versao=\"3.00\"><ide/></infMDFe></MDFe>";
    const fs::path file = store_.Root() / "d.xml";
    WriteFile(file, text);
    TfrmMain form(port_);
    form.SetCertificateIndex(kRowA);
    EXPECT_EQ(form.fncAssinaArquivo(file.string()), c.signs ? kFileSigned : kFileNotSigned);
    if (!c.signs) {
      EXPECT_EQ(ReadFile(file), text);
    }
  }
}

}  // namespace
}  // namespace mdfe::signing
