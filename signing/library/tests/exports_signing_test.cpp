// The four signing exports, called in-process as a host calls them, with
// certificates made at test time, scripted dialogs and the real peers
// (xmlsec1, xmllint) judging the results.
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <unistd.h>

#include <csignal>

#include <algorithm>
#include <atomic>
#include <thread>

#include "platform/certpicker/testsupport/test_store.h"
#include "platform/dialogs/dialog_selection.h"
#include "platform/dialogs/scripted_dialogs.h"
#include "host_values.h"
#include "selvarin.h"
#include "testsupport/signed_documents.h"
#include "platform/strings/text_lines.h"
#include "xmlsig/core/text.h"
#include "xmlsig/crypto/base64.h"

namespace mdfe::signing {
namespace {

using platform::JoinLines;
using platform::SplitLines;

using namespace testsupport;
using namespace mdfe::testsupport;
using namespace platform::testsupport;
namespace fs = std::filesystem;

// ExpectSigned requires every signed result, from a string export or a path export, to open with
// these bytes followed at once by kDeclaration. This holds even when the input declared
// ISO-8859-1.
constexpr std::string_view kBom = "\xEF\xBB\xBF";
constexpr std::string_view kDeclaration = "<?xml version=\"1.0\" encoding=\"utf-8\"?>";
// What a string export hands back instead of a document. CancelInThePicker expects kCancelled
// followed by CR LF, while each failure case compares the whole text with kError exactly.
const std::string kCancelled = SELVARIN_CANCELLED;
const std::string kError = SELVARIN_SIGNING_ERROR;

// One sample document and what a correct signature of it must show. `element` is the element
// xmlsec1 verifies, `schema` is what xmllint validates against, and `id` is the value expected
// after "#" in the Reference URI.
struct Document {
  const char* name;
  std::string text;
  const char* element;  // signed element
  const char* schema;
  const char* id;
};

// Index 0 is the MDF-e and index 1 the event; later tests pick them by position, so the order
// matters.
std::vector<Document> Documents() {
  return {{"MDF-e", SampleMDFe(), "infMDFe", "mdfe_v3.00.xsd", "MDFe35251211222333000181580010000001231123456780"},
          {"event", SampleEvent(), "infEvento", "eventoMDFe_v3.00.xsd",
           "ID11011235251211222333000181580010000001231123456780001"}};
}

// Each test starts with the standard rows in the store and a scripted dialog port installed for
// the fixture's lifetime. Tests that expect no dialog check that port_->Calls() stays empty.
class SigningExports : public ::testing::Test {
protected:
  void SetUp() override { store_.PutStandardRows(); }

  // Signs through a string export; `idx` -2 calls fncAssinarXML, else fncAssinarXMLidx.
  std::string SignText(HostList& list, int idx) {
    HostString result;
    // -2 selects the export without an index, which then takes its row from DefCertificado.res or
    // from the picker. Any other value, even one past the last row such as 3, is passed through as
    // the index.
    const uint32_t status =
        idx == -2 ? fncAssinarXML(list.Get(), result.Get()) : fncAssinarXMLidx(list.Get(), idx, result.Get());
    EXPECT_EQ(status, SELVARIN_OK);
    return result.Text();
  }
  // Signs a copy of `text` through a path export; `idx` -2 calls fncAssinarXMLPath.
  int32_t SignFile(const fs::path& file, int idx) {
    // Preset so that an export returning without writing *result shows up as 12345 instead of an
    // uninitialised value.
    int32_t result = 12345;
    const uint32_t status = idx == -2 ? fncAssinarXMLPath(file.c_str(), &result)
                                      : fncAssinarXMLPathidx(file.c_str(), idx, &result);
    // SELVARIN_OK only says the call ran; the verdict (FILE_SIGNED, FILE_NOT_SIGNED, FILE_MISSING)
    // is in result.
    EXPECT_EQ(status, SELVARIN_OK);
    return result;
  }
  // Writes into the store's root, the directory whose listing is checked afterwards for leftover
  // files.
  fs::path Put(const std::string& name, const std::string& text) const {
    const fs::path file = store_.Root() / name;
    WriteFile(file, text);
    return file;
  }
  // The row followed by CR LF, the same form the picker writes when its check box is ticked
  // ("1\r\n" in PickerDecidesWithoutDefaultFile). Tests remove it afterwards, since a leftover
  // file would decide later no-index calls without the picker.
  void UseDefaultRow(int row) const { WriteFile(store_.Host() / "DefCertificado.res", std::to_string(row) + "\r\n"); }

  // What every signed document shows: the framing of the result, the new
  // signature (KeyInfo reduced to the certificate), the peers' verdicts.
  void ExpectSigned(const std::string& bytes, const Document& d, const std::string& certificateDer,
                    const fs::path& trusted, bool crlf) {
    SCOPED_TRACE(d.name);
    EXPECT_EQ(bytes.substr(0, kBom.size() + kDeclaration.size()), std::string(kBom) + std::string(kDeclaration));
    // String exports return CR LF line ends and path exports write bare LF. The loop proves that
    // each LF is preceded by CR, so a single bare line end fails and reports its offset.
    if (crlf) {
      EXPECT_EQ(bytes.substr(bytes.size() - 2), "\r\n");
      for (std::size_t i = bytes.find('\n'); i != std::string::npos; i = bytes.find('\n', i + 1))
        ASSERT_EQ(bytes[i - 1], '\r') << "a line feed without CR at " << i;
    } else {
      EXPECT_EQ(bytes.find('\r'), std::string::npos);
    }
    const std::string signature = ElementText(bytes, "Signature");
    // The fixed prefix of a new signature: inclusive c14n, RSA-SHA1, and one Reference to "#" plus
    // the document's id carrying the enveloped-signature and c14n transforms, then SHA-1.
    // Everything up to the DigestValue's content must match byte for byte.
    const std::string head = "<Signature xmlns=\"http://www.w3.org/2000/09/xmldsig#\"><SignedInfo>"
                             "<CanonicalizationMethod Algorithm=\"http://www.w3.org/TR/2001/REC-xml-c14n-20010315\"/>"
                             "<SignatureMethod Algorithm=\"http://www.w3.org/2000/09/xmldsig#rsa-sha1\"/>"
                             "<Reference URI=\"#" + std::string(d.id) + "\"><Transforms>"
                             "<Transform Algorithm=\"http://www.w3.org/2000/09/xmldsig#enveloped-signature\"/>"
                             "<Transform Algorithm=\"http://www.w3.org/TR/2001/REC-xml-c14n-20010315\"/>"
                             "</Transforms><DigestMethod Algorithm=\"http://www.w3.org/2000/09/xmldsig#sha1\"/>"
                             "<DigestValue>";
    EXPECT_EQ(signature.substr(0, head.size()), head);
    const std::string der(certificateDer);
    // The signature must end with a KeyInfo that holds only the base64 of the signer's
    // certificate, with no KeyValue and no issuer data.
    const std::string keyInfo = "<KeyInfo><X509Data><X509Certificate>" +
                                sv::Base64Encode({reinterpret_cast<const std::uint8_t*>(der.data()), der.size()}) +
                                "</X509Certificate></X509Data></KeyInfo></Signature>";
    // Guards the substr below: a signature shorter than the expected tail would make size() -
    // keyInfo.size() wrap around.
    ASSERT_GE(signature.size(), keyInfo.size());
    EXPECT_EQ(signature.substr(signature.size() - keyInfo.size()), keyInfo);
    // The last child of the root, before the root's closing whitespace.
    const std::string close = d.element == std::string("infMDFe") ? "</MDFe>" : "</eventoMDFe>";
    // Only whitespace may lie between the end of Signature and the root's closing tag, which makes
    // the signature the root's last child.
    const auto after = bytes.find(signature) + signature.size();
    EXPECT_EQ(bytes.substr(after, bytes.find(close, after) - after).find_first_not_of("\r\n \t"), std::string::npos);

    std::string report;
    // xmlsec1 checks the digest and value against the trusted file. xmllint then rejects a
    // signature placed where the schema forbids it.
    EXPECT_TRUE(VerifiesWithXmlsec(bytes, d.element, trusted, &report)) << report;
    EXPECT_TRUE(ValidAgainstSchema(bytes, d.schema, &report)) << report;
  }

  TestStore store_;
  std::shared_ptr<platform::ScriptedDialogPort> port_ = std::make_shared<platform::ScriptedDialogPort>();
  platform::ScopedDialogPort scopedPort_{port_};
};

// For each document and each input line-end style, the list is signed once by index with row B and
// once through the no-index export with DefCertificado.res naming row A. Both results must come
// back in CR LF.
TEST_F(SigningExports, StringExportsSignDocumentsAndEvents) {
  const Material& m = Certificates();
  for (const Document& d : Documents()) {
    for (const bool crlfInput : {false, true}) {
      // As a host reads a file: one entry per line, without line ends.
      const std::string source = crlfInput ? JoinLines(SplitLines(d.text)) : d.text;
      {
        SCOPED_TRACE("fncAssinarXMLidx 1");
        HostList list(SplitLines(source));
        const std::string result = SignText(list, kRowB);
        ExpectSigned(result, d, m.certBDer, m.caFile, true);
        // Besides returning the text, the export writes the signed document back into the host's
        // list, one entry per line.
        EXPECT_EQ(list.Lines(), SplitLines(result));  // the list holds the signed document
        EXPECT_EQ(JoinLines(list.Lines()), result);
      }
      {
        SCOPED_TRACE("fncAssinarXML with DefCertificado.res");
        UseDefaultRow(kRowA);
        HostList list(SplitLines(source));
        ExpectSigned(SignText(list, -2), d, m.certADer, m.certAFile, true);
        // Removed within the loop so that each pass sets it afresh and nothing remains for the
        // final check that no dialog was shown.
        fs::remove(store_.Host() / "DefCertificado.res");
      }
    }
  }
  EXPECT_TRUE(port_->Calls().empty());  // neither an index nor the default file shows anything
}

// A host hands over text as it has it: UTF-8 under the ISO-8859-1
// declaration an older tool wrote, or the Latin-1 bytes of a file that
// declares ISO-8859-1. Valid UTF-8 is read as UTF-8, anything else by its
// declaration: both are signed as the characters they hold, and the result
// is UTF-8, says so and keeps every accent.
TEST_F(SigningExports, StringExportsSignTheCharactersTheTextHolds) {
  const Material& m = Certificates();
  // The two inputs are built from the MDF-e: its UTF-8 text under an ISO-8859-1 declaration, and
  // the same characters one byte each.
  const Document d = Documents()[0];
  const std::string utf8Declaration = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>";
  const std::string latin1Declaration = "<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?>";
  ASSERT_EQ(d.text.rfind(utf8Declaration, 0), 0u);
  const std::string underLatin1 = latin1Declaration + d.text.substr(utf8Declaration.size());
  std::string latin1;  // the same characters, one byte each
  for (const char16_t c : sv::Utf8ToU16(underLatin1)) {
    // Every character must fit in one byte, or no Latin-1 form of the text exists.
    ASSERT_LT(c, 0x100);
    latin1.push_back(static_cast<char>(c));
  }
  // The two forms differ only if the sample holds a non-ASCII character; otherwise both cases
  // would test the same bytes.
  ASSERT_NE(latin1, underLatin1);
  // Each name must appear in the UTF-8 result, showing its accent survived whichever encoding came
  // in.
  const char* const accented[] = {"São Paulo", "Mudanças", "João da Silva"};
  struct Case {
    const char* name;
    std::string text;
  };
  const Case cases[] = {{"UTF-8 text declaring ISO-8859-1", underLatin1}, {"Latin-1 text declaring ISO-8859-1", latin1}};
  UseDefaultRow(kRowA);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    HostList list(SplitLines(c.text));
    const std::string result = SignText(list, -2);
    ExpectSigned(result, d, m.certADer, m.certAFile, true);
    for (const char* text : accented) EXPECT_NE(result.find(text), std::string::npos) << text;
    // "Ã" appears when the UTF-8 bytes of an accented letter are taken as Latin-1 and encoded
    // again, so its absence shows no accent was converted twice.
    EXPECT_EQ(result.find("Ã"), std::string::npos) << "an accent read twice";
  }
  fs::remove(store_.Host() / "DefCertificado.res");
  EXPECT_TRUE(port_->Calls().empty());
}

TEST_F(SigningExports, PathExportsSignFilesInPlace) {
  const Material& m = Certificates();
  for (const Document& d : Documents()) {
    const fs::path file = Put("documento.xml", d.text);
    // Signed in place by index with row A; the file keeps LF ends, hence crlf false below.
    EXPECT_EQ(SignFile(file, kRowA), SELVARIN_FILE_SIGNED);
    const std::string signedFile = ReadFile(file);
    ExpectSigned(signedFile, d, m.certADer, m.certAFile, false);

    // The same document through the string export: the same bytes, with CR LF.
    HostList list(SplitLines(d.text));
    // The path export's bytes and the string export's result for the same input differ only in
    // their line ends.
    EXPECT_EQ(SignText(list, kRowA), JoinLines(SplitLines(signedFile)));

    // A second file goes through the no-index path export, with the default file deciding row B
    // without the picker.
    UseDefaultRow(kRowB);
    const fs::path again = Put("outro.xml", d.text);
    EXPECT_EQ(SignFile(again, -2), SELVARIN_FILE_SIGNED);
    ExpectSigned(ReadFile(again), d, m.certBDer, m.caFile, false);
    fs::remove(store_.Host() / "DefCertificado.res");
  }
  EXPECT_TRUE(port_->Calls().empty());
  // Nothing else was left beside the documents.
  std::vector<std::string> names;
  for (const auto& entry : fs::directory_iterator(store_.Root())) names.push_back(entry.path().filename());
  std::sort(names.begin(), names.end());
  // Only the store's "data" and "host" entries and the two documents may remain, so a temporary
  // file left by a write fails here.
  EXPECT_EQ(names, (std::vector<std::string>{"data", "documento.xml", "host", "outro.xml"}));
}

TEST_F(SigningExports, PickerDecidesWithoutDefaultFile) {
  const Material& m = Certificates();
  const Document d = Documents()[0];
  // OK on the second row with the check box: signed with B, and B becomes the default.
  port_->Answer({true, kRowB, true});
  {
    HostList list(SplitLines(d.text));
    ExpectSigned(SignText(list, -2), d, m.certBDer, m.caFile, true);
  }
  // Ticking the box made row B the default, written as its index and CR LF.
  EXPECT_EQ(ReadFile(store_.Host() / "DefCertificado.res"), "1\r\n");
  // The next call asks nothing.
  {
    HostList list(SplitLines(d.text));
    ExpectSigned(SignText(list, -2), d, m.certBDer, m.caFile, true);
  }
  // Only one chooser call across both signings, since the second one read the default file.
  ASSERT_EQ(port_->Calls().size(), 1u);
  const auto& shown = std::get<platform::ScriptedDialogPort::ChooserCall>(port_->Calls()[0]).request;
  EXPECT_EQ(shown.caption, "Selecione um Certificado...");
  // The picker lists the three standard rows.
  EXPECT_EQ(shown.rows.size(), 3u);
}

TEST_F(SigningExports, CancelInThePicker) {
  const Document d = Documents()[0];
  port_->Answer({false, kRowA, true});  // Cancel with the check box ticked
  HostList list(SplitLines(d.text));
  EXPECT_EQ(SignText(list, -2), kCancelled + "\r\n");
  EXPECT_EQ(list.Lines(), std::vector<std::string>{kCancelled});
  EXPECT_FALSE(fs::exists(store_.Host() / "DefCertificado.res"));  // Cancel never makes a default

  // A second cancel, with no row, for the path export: it reports FILE_NOT_SIGNED and leaves the
  // file as written.
  port_->Answer({false, -1, false});
  const fs::path file = Put("documento.xml", d.text);
  EXPECT_EQ(SignFile(file, -2), SELVARIN_FILE_NOT_SIGNED);
  EXPECT_EQ(ReadFile(file), d.text);
}

TEST_F(SigningExports, FailuresLeaveListAndFileAsTheyWere) {
  const std::string mdfe = SampleMDFe();
  auto replace = [](std::string text, const std::string& from, const std::string& to) {
    return text.replace(text.find(from), from.size(), to);
  };
  struct Case {
    const char* name;
    std::string text;
    int idx;
    const char* defaultFile;  // nullptr: none
    bool errorBox;            // "Error: ..." shown
  };
  // Only the two cases that are not well formed (malformed and empty) expect "Error: " boxes, two
  // per case because both the string and the path export run. Index 3 is one past the three rows.
  const Case cases[] = {
      {"not well formed", replace(mdfe, "</emit>", "</emitente>"), kRowA, nullptr, true},
      {"empty document", "", kRowA, nullptr, true},
      {"neither infMDFe nor infEvento", replace(replace(mdfe, "<infMDFe ", "<infMDF "), "</infMDFe>", "</infMDF>"), kRowA,
       nullptr, false},
      {"infMDFe with a prefix", replace(replace(mdfe, "<infMDFe ", "<ns:infMDFe xmlns:ns=\"urn:x\" "), "</infMDFe>",
                                        "</ns:infMDFe>"),
       kRowA, nullptr, false},
      {"no Id on the element signed", replace(mdfe, " Id=\"MDFe", " Chave=\"MDFe"), kRowA, nullptr, false},
      {"index past the last row", mdfe, 3, nullptr, false},
      {"certificate without a private key", mdfe, kRowC, nullptr, false},
      {"default file past the last row", mdfe, -2, "7\r\n", false},
      {"default file without a number", mdfe, -2, "um\r\n", false},
      {"empty default file", mdfe, -2, "", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // A fresh port per case, so MessageTexts counts only this case's boxes.
    port_ = std::make_shared<platform::ScriptedDialogPort>();
    platform::ScopedDialogPort scoped(port_);
    // Clears a default left by an earlier case before this case writes its own.
    fs::remove(store_.Host() / "DefCertificado.res");
    if (c.defaultFile) WriteFile(store_.Host() / "DefCertificado.res", c.defaultFile);

    HostList list(SplitLines(c.text));
    EXPECT_EQ(SignText(list, c.idx), kError);
    // A failed string call leaves the host's list exactly as it was handed in.
    EXPECT_EQ(list.Lines(), SplitLines(c.text));

    const fs::path file = Put("documento.xml", c.text);
    EXPECT_EQ(SignFile(file, c.idx), SELVARIN_FILE_NOT_SIGNED);
    EXPECT_EQ(ReadFile(file), c.text);

    const std::vector<std::string> shown = port_->MessageTexts();
    EXPECT_EQ(shown.size(), c.errorBox ? 2u : 0u);
    for (const std::string& text : shown) EXPECT_EQ(text.rfind("Error: ", 0), 0u) << text;
  }
}

// The signed element is chosen by name: infMDFe is preferred over an earlier infEvento, the
// Reference takes that element's own id attribute whatever its letter case, and the element name
// matches in any case.
TEST_F(SigningExports, ElementAndReferenceChosenByName) {
  const Material& m = Certificates();
  const std::string ns = "xmlns=\"http://www.portalfiscal.inf.br/mdfe\"";
  struct Case {
    const char* name;
    std::string document;
    const char* element;  // the one signed
    const char* uri;
  };
  const Case cases[] = {
      {"infMDFe wins over an earlier infEvento",
       "<r " + ns + " id=\"raiz\"><infEvento Id=\"E1\"><a>1</a></infEvento><infMDFe Id=\"M1\"><b>2</b></infMDFe></r>",
       "infMDFe", "#M1"},
      {"the element's own Id, whatever came before",
       "<r " + ns + "><x Id=\"outro\"/><infEvento ID=\"E2\"><a>1</a></infEvento></r>", "infEvento", "#E2"},
      {"the name in any case", "<r " + ns + "><INFMDFE id=\"M3\"><b/></INFMDFE></r>", "INFMDFE", "#M3"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    HostList list(SplitLines(c.document));
    const std::string result = SignText(list, kRowA);
    EXPECT_NE(result.find("<Reference URI=\"" + std::string(c.uri) + "\">"), std::string::npos) << result;
    // xmlsec1 takes Id in the exact case only; an element signed through "id" or "ID" is checked by digest alone.
    if (std::string(c.uri) == "#M1") {
      std::string report;
      EXPECT_TRUE(VerifiesWithXmlsec(result, c.element, m.certAFile, &report)) << report;
    }
  }
}

TEST_F(SigningExports, MissingFilesAndArguments) {
  int32_t result = 12345;
  // An empty path, a missing file and a directory each report FILE_MISSING under status OK.
  for (const std::string& path : {std::string(), (store_.Root() / "nada.xml").string(), store_.Root().string()}) {
    result = 12345;
    EXPECT_EQ(fncAssinarXMLPathidx(path.c_str(), 0, &result), SELVARIN_OK);
    EXPECT_EQ(result, SELVARIN_FILE_MISSING) << path;
  }
  EXPECT_EQ(fncAssinarXMLPath(nullptr, &result), SELVARIN_OK);
  EXPECT_EQ(result, SELVARIN_FILE_MISSING);
  // Unlike a null path or a null list, a null result pointer makes the status itself E_UNEXPECTED.
  EXPECT_EQ(fncAssinarXMLPath("x.xml", nullptr), SELVARIN_E_UNEXPECTED);

  HostString text;
  EXPECT_EQ(fncAssinarXML(nullptr, text.Get()), SELVARIN_OK);
  EXPECT_EQ(text.Text(), kError);
  HostList list(SplitLines(SampleMDFe()));
  EXPECT_EQ(fncAssinarXMLidx(list.Get(), 0, nullptr), SELVARIN_E_UNEXPECTED);
  EXPECT_EQ(list.Lines(), SplitLines(SampleMDFe()));
  EXPECT_TRUE(port_->Calls().empty());
}

TEST_F(SigningExports, AFailedWriteLeavesTheFile) {
  // A file-size limit below the signed document's size makes the write fail,
  // whoever runs the test.
  const fs::path file = Put("documento.xml", SampleMDFe());
  // The limit and the handler are saved so both can be restored. SIGXFSZ is ignored so that
  // passing the limit fails the write with an error instead of ending the process.
  rlimit saved{};
  ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &saved), 0);
  const auto previousHandler = std::signal(SIGXFSZ, SIG_IGN);
  rlimit small = saved;
  // Only the soft limit is lowered, so restoring it later needs no privilege. The signature header
  // alone is longer than 100 bytes, so the signed file always exceeds this limit.
  small.rlim_cur = SampleMDFe().size() + 100;
  ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &small), 0);
  ::testing::internal::CaptureStderr();
  const int32_t result = SignFile(file, kRowA);
  const std::string errors = ::testing::internal::GetCapturedStderr();
  // Restored before any check, so the rest of the process writes under the old limit and handler.
  setrlimit(RLIMIT_FSIZE, &saved);
  std::signal(SIGXFSZ, previousHandler);

  EXPECT_EQ(result, SELVARIN_FILE_NOT_SIGNED);
  EXPECT_EQ(ReadFile(file), SampleMDFe());
  // Told in Portuguese, as a call by index tells its refusals: one line on standard error.
  EXPECT_TRUE(port_->MessageTexts().empty());
  // The message quotes the full path of the file.
  EXPECT_NE(errors.find("O arquivo \"" + file.string() + "\" não foi assinado: disco cheio."), std::string::npos)
      << errors;
  // Exactly one line on standard error, with no message box.
  EXPECT_EQ(std::count(errors.begin(), errors.end(), '\n'), 1) << errors;
  std::vector<std::string> names;
  for (const auto& entry : fs::directory_iterator(store_.Root())) names.push_back(entry.path().filename());
  std::sort(names.begin(), names.end());
  EXPECT_EQ(names, (std::vector<std::string>{"data", "documento.xml", "host"}));  // no temporary file left
}

// A port that calls into the library while its dialog is open, as a Qt host's
// event loop may.
class ReenteringPort final : public platform::DialogPort {
public:
  platform::DialogBackend Backend() const override { return platform::DialogBackend::Scripted; }
  void ShowMessage(const platform::MessageRequest&) override {}
  // While the picker is open, three nested exports are tried, then Cancel is returned so the outer
  // call ends cancelled. Each nested call must come back with E_UNEXPECTED and leave its outputs
  // untouched.
  platform::ChooserAnswer Choose(const platform::ChooserRequest&) override {
    nestedStatus.push_back(fncDVMDFe("1", &digit));
    nestedStatus.push_back(fncAssinarXMLidx(list.Get(), kRowA, text.Get()));
    nestedStatus.push_back(fncAssinarXMLPathidx(file.c_str(), kRowA, &fileResult));
    return {false, -1, false};
  }
  std::vector<uint32_t> nestedStatus;
  // Pointer sentinel: a refused fncDVMDFe must not overwrite it.
  const char* digit = "untouched";
  HostList list{SplitLines(SampleMDFe())};
  HostString text;  // holds a stale text: a refused call empties it all the same
  fs::path file;
  int32_t fileResult = 12345;
};

TEST_F(SigningExports, ACallFromInsideACallIsRefused) {
  auto port = std::make_shared<ReenteringPort>();
  port->file = Put("documento.xml", SampleMDFe());
  platform::ScopedDialogPort scoped(port);
  HostList list(SplitLines(SampleMDFe()));
  // The outer call still finishes normally, with the cancel text.
  EXPECT_EQ(SignText(list, -2), kCancelled + "\r\n");
  EXPECT_EQ(port->nestedStatus, std::vector<uint32_t>(3, SELVARIN_E_UNEXPECTED));
  EXPECT_STREQ(port->digit, "untouched");
  // The stale text was emptied even though the nested call was refused.
  EXPECT_EQ(port->text.Text(), "");
  EXPECT_EQ(port->list.Lines(), SplitLines(SampleMDFe()));
  EXPECT_EQ(port->fileResult, 12345);
  EXPECT_EQ(ReadFile(port->file), SampleMDFe());
  const char* digit = nullptr;
  // The outer call released whatever refused the nested ones, so a plain call succeeds again.
  EXPECT_EQ(fncDVMDFe("1", &digit), SELVARIN_OK);  // and the library is usable again
}

// Four threads sign the event at once on rows 0 and 1 in turn. Each result must verify under the
// trust file of its own row (certificate A's file for row 0, the CA for row 1).
TEST_F(SigningExports, CallsFromSeveralThreadsTakeTurns) {
  const Material& m = Certificates();
  const Document d = Documents()[1];
  std::vector<std::string> results(4);
  std::vector<std::thread> threads;
  for (std::size_t i = 0; i < results.size(); ++i)
    threads.emplace_back([&, i] {
      HostList list(SplitLines(d.text));
      HostString result;
      // Each thread writes only its own slot. A call whose status is not OK leaves the slot empty,
      // and the empty slot then fails verification.
      if (fncAssinarXMLidx(list.Get(), static_cast<int32_t>(i % 2), result.Get()) == SELVARIN_OK) results[i] = result.Text();
    });
  for (std::thread& t : threads) t.join();
  for (std::size_t i = 0; i < results.size(); ++i)
    EXPECT_TRUE(VerifiesWithXmlsec(results[i], d.element, i % 2 ? m.caFile : m.certAFile)) << i;
}

}  // namespace
}  // namespace mdfe::signing
