// The signing road as a carrier's software uses it: the store's decoded
// entries serving call after call, a document signed again, and documents
// signed in place by a user who may not write everything, while other
// programs touch them. Results are judged by xmlsec1 and xmllint.
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <csignal>

#include <algorithm>
#include <functional>
#include <optional>

#include "host_values.h"
#include "platform/certpicker/testsupport/test_store.h"
#include "platform/dialogs/dialog_selection.h"
#include "platform/dialogs/scripted_dialogs.h"
#include "selvarin.h"
#include "testsupport/core/child.h"
#include "testsupport/core/files.h"
#include "testsupport/signed_documents.h"
#include "signing/mainform/signing_refusal.h"
#include "platform/strings/text_lines.h"
#include "xmlsig/core/file_read.h"
#include "xmlsig/crypto/base64.h"

namespace mdfe::signing {
namespace {

using platform::JoinLines;
using platform::SplitLines;

using namespace testsupport;
using namespace mdfe::testsupport;
using namespace platform::testsupport;
namespace fs = std::filesystem;

const std::string kError = SELVARIN_SIGNING_ERROR;

std::string Replaced(std::string text, const std::string& from, const std::string& to) {
  const auto at = text.find(from);
  EXPECT_NE(at, std::string::npos) << from;
  return at == std::string::npos ? text : text.replace(at, from.size(), to);
}

std::size_t Count(const std::string& text, const std::string& what) {
  std::size_t n = 0;
  for (auto at = text.find(what); at != std::string::npos; at = text.find(what, at + 1)) ++n;
  return n;
}

// The certificate a signed document carries, as DER.
std::string EmbeddedCertificate(const std::string& signedText) {
  const std::string text = ElementText(signedText.substr(signedText.rfind("<Signature ")), "X509Certificate");
  const auto open = text.find('>') + 1;
  const auto octets = sv::Base64Decode(text.substr(open, text.rfind('<') - open));
  return octets ? std::string(octets->begin(), octets->end()) : "";
}

class SigningRoad : public ::testing::Test {
protected:
  int32_t SignFile(const fs::path& file, int idx) {
    int32_t result = 12345;
    const uint32_t status =
        idx == -1 ? fncAssinarXMLPath(file.c_str(), &result) : fncAssinarXMLPathidx(file.c_str(), idx, &result);
    EXPECT_EQ(status, SELVARIN_OK);
    return result;
  }
  fs::path Document(const std::string& text, const std::string& name = "documento.xml") const {
    WriteFile(store_.Root() / name, text);
    return store_.Root() / name;
  }
  // Signs `text` through fncAssinarXMLPathidx with row `row`; the signed bytes.
  std::string Signed(const std::string& text, int row) {
    const fs::path file = Document(text, "assinado.xml");
    EXPECT_EQ(SignFile(file, row), SELVARIN_FILE_SIGNED);
    return ReadFile(file);
  }

  TestStore store_;
  std::shared_ptr<platform::ScriptedDialogPort> port_ = std::make_shared<platform::ScriptedDialogPort>();
  platform::ScopedDialogPort scopedPort_{port_};
};

// One process, one store, call after call through fncAssinarXMLPathidx: each
// result is signed by the certificate the store holds at that moment,
// whatever was decoded before.
TEST_F(SigningRoad, TheStoreServesWhatItHoldsNow) {
  const Material& m = Certificates();
  const fs::path a = store_.Store() / "a.pem";
  struct Step {
    const char* what;
    std::function<void()> change;
    int row;
    const std::string* signer;  // DER of the certificate that signs; nullptr: nothing signs
    const fs::path* trusted;
  };
  const Step steps[] = {
      {"first call", [&] { store_.Put("a.pem", m.certA + m.keyA); }, 0, &m.certADer, &m.certAFile},
      {"the same file again", [] {}, 0, &m.certADer, &m.certAFile},
      {"rewritten with another key", [&] { store_.Put("a.pem", m.certB + m.keyB); }, 0, &m.certBDer, &m.caFile},
      {"mode loosened to 0644", [&] { fs::permissions(a, fs::perms::group_read | fs::perms::others_read, fs::perm_options::add); },
       0, nullptr, nullptr},
      {"mode back to 0600", [&] { fs::permissions(a, fs::perms::owner_read | fs::perms::owner_write, fs::perm_options::replace); },
       0, &m.certBDer, &m.caFile},
      {"removed", [&] { fs::remove(a); }, 0, nullptr, nullptr},
      {"restored", [&] { store_.Put("a.pem", m.certA + m.keyA); }, 0, &m.certADer, &m.certAFile},
      {"a PKCS #12 row",
       [&] {
         fs::remove(a);
         store_.Put("a.p12", m.p12A);
       },
       0, &m.certADer, &m.certAFile},
      {"the PKCS #12 row again", [] {}, 0, &m.certADer, &m.certAFile},
      {"two rows sharing a key: the second", [&] { store_.Put("b.pem", m.keyA + m.certA); }, 1, &m.certADer, &m.certAFile},
      {"two rows sharing a key: the first", [] {}, 0, &m.certADer, &m.certAFile},
      {"the second row rewritten, the first unchanged", [&] { store_.Put("b.pem", m.certB + m.keyB); }, 0, &m.certADer,
       &m.certAFile},
      {"and the second", [] {}, 1, &m.certBDer, &m.caFile},
  };
  for (const Step& step : steps) {
    SCOPED_TRACE(step.what);
    step.change();
    const fs::path file = Document(SampleMDFe());
    ::testing::internal::CaptureStderr();
    const int32_t result = SignFile(file, step.row);
    ::testing::internal::GetCapturedStderr();
    if (!step.signer) {
      EXPECT_EQ(result, SELVARIN_FILE_NOT_SIGNED);
      EXPECT_EQ(ReadFile(file), SampleMDFe());
      continue;
    }
    ASSERT_EQ(result, SELVARIN_FILE_SIGNED);
    const std::string bytes = ReadFile(file);
    EXPECT_EQ(EmbeddedCertificate(bytes), *step.signer);
    std::string report;
    EXPECT_TRUE(VerifiesWithXmlsec(bytes, "infMDFe", *step.trusted, &report)) << report;
  }
  EXPECT_TRUE(port_->Calls().empty());
}

std::string Base64Of(const std::string& der) {
  return sv::Base64Encode({reinterpret_cast<const std::uint8_t*>(der.data()), der.size()});
}

// A signed document signed again. One whose signature still holds (its
// digest and its SignatureValue under the certificate its KeyInfo carries)
// stays as it is when that certificate signs again: it may be the
// authorized copy. Another certificate signs it again, so that a document
// signed with the wrong one can be mended. One whose signature is stale
// (the element edited, the SignatureValue or the KeyInfo's certificate
// altered) gets one fresh signature in place of the stale one, whoever
// signs. Signatures of other elements stay byte for byte, KeyInfo and all.
TEST_F(SigningRoad, SigningASignedDocumentAgain) {
  store_.PutStandardRows();
  const Material& m = Certificates();
  const std::string mdfe = SampleMDFe();
  const std::string signedMdfe = Signed(mdfe, kRowA);
  const std::string signedEvent = Signed(SampleEvent(), kRowB);
  const std::string edited = Replaced(signedMdfe, "<vCarga>15000.00</vCarga>", "<vCarga>16000.00</vCarga>");
  const std::string staleSignature = ElementText(signedMdfe, "Signature");
  const std::string alteredValue = WithSignatureValueAltered(signedMdfe);
  ASSERT_NE(alteredValue, signedMdfe);
  const std::string swappedCertificate = Replaced(signedMdfe, Base64Of(m.certADer), Base64Of(m.certBDer));
  std::string report;
  // What a verifier makes of the two altered ones.
  EXPECT_FALSE(VerifiesWithXmlsec(alteredValue, "infMDFe", m.certAFile, &report)) << report;
  EXPECT_FALSE(VerifiesWithXmlsec(swappedCertificate, "infMDFe", m.caFile, &report)) << report;
  const std::string unrelated =
      "<Signature xmlns=\"http://www.w3.org/2000/09/xmldsig#\"><SignedInfo>"
      "<CanonicalizationMethod Algorithm=\"http://www.w3.org/TR/2001/REC-xml-c14n-20010315\"/>"
      "<SignatureMethod Algorithm=\"http://www.w3.org/2000/09/xmldsig#rsa-sha1\"/><Reference URI=\"#outro\">"
      "<DigestMethod Algorithm=\"http://www.w3.org/2000/09/xmldsig#sha1\"/>"
      "<DigestValue>AAAAAAAAAAAAAAAAAAAAAAAAAAA=</DigestValue></Reference></SignedInfo><SignatureValue>AQ==</SignatureValue>"
      "<KeyInfo><KeyValue><RSAKeyValue><Modulus>AQ==</Modulus><Exponent>AQAB</Exponent></RSAKeyValue></KeyValue>"
      "</KeyInfo></Signature>";
  // An older signature as other tools write it, KeyInfo in full, with the
  // line breaks and indentation it was written with.
  const std::string older =
      "<Signature xmlns=\"http://www.w3.org/2000/09/xmldsig#\" Id=\"anterior\">\n  <SignedInfo>\n"
      "    <CanonicalizationMethod Algorithm=\"http://www.w3.org/TR/2001/REC-xml-c14n-20010315\"/>\n"
      "    <SignatureMethod Algorithm=\"http://www.w3.org/2000/09/xmldsig#rsa-sha1\"/>\n"
      "    <Reference URI=\"#outro\"><DigestMethod Algorithm=\"http://www.w3.org/2000/09/xmldsig#sha1\"/>"
      "<DigestValue>AAAAAAAAAAAAAAAAAAAAAAAAAAA=</DigestValue></Reference>\n  </SignedInfo>\n"
      "  <SignatureValue>AQ==</SignatureValue>\n  <KeyInfo>\n"
      "    <KeyValue><RSAKeyValue><Modulus>AQ==</Modulus><Exponent>AQAB</Exponent></RSAKeyValue></KeyValue>\n"
      "    <X509Data>\n      <X509IssuerSerial><X509IssuerName>CN=AC Exemplo</X509IssuerName>"
      "<X509SerialNumber>4242</X509SerialNumber></X509IssuerSerial>\n"
      "      <X509SubjectName>CN=Outra Empresa</X509SubjectName>\n"
      "      <X509Certificate>" + Base64Of(m.certBDer) + "</X509Certificate>\n    </X509Data>\n  </KeyInfo>\n"
      "</Signature>";
  struct Case {
    const char* what;
    std::string document;
    const char* element;
    int row;       // signs again
    bool refused;
    std::string kept = "";  // a signature that must stay as it is ("" for none)
  };
  const Case cases[] = {
      {"an MDF-e unchanged, its certificate again", signedMdfe, "infMDFe", kRowA, true},
      {"the same MDF-e as lines with CR LF", JoinLines(SplitLines(signedMdfe)), "infMDFe", kRowA, true},
      {"an event unchanged, its certificate again", signedEvent, "infEvento", kRowB, true},
      {"an MDF-e unchanged, another certificate", signedMdfe, "infMDFe", kRowB, false},
      {"an event unchanged, another certificate", signedEvent, "infEvento", kRowA, false},
      {"an MDF-e whose SignatureValue was altered, its certificate again", alteredValue, "infMDFe", kRowA, false},
      {"an MDF-e whose KeyInfo carries another certificate, that one", swappedCertificate, "infMDFe", kRowB, false},
      {"an MDF-e edited after it was signed, its certificate again", edited, "infMDFe", kRowA, false},
      {"an edited MDF-e that carries its stale signature twice", Replaced(edited, "</MDFe>", staleSignature + "</MDFe>"),
       "infMDFe", kRowA, false},
      {"an MDF-e with the signature of another element", Replaced(mdfe, "</MDFe>", unrelated + "\n</MDFe>"), "infMDFe",
       kRowB, false, unrelated},
      {"an MDF-e with an older signature whose KeyInfo is whole", Replaced(mdfe, "</MDFe>", older + "\n</MDFe>"),
       "infMDFe", kRowA, false, older},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Through the path export by index: the reason goes to standard error.
    const fs::path file = Document(c.document);
    ::testing::internal::CaptureStderr();
    const int32_t result = SignFile(file, c.row);
    const std::string errors = ::testing::internal::GetCapturedStderr();
    const std::string bytes = ReadFile(file);
    // Through the string export: the same verdict.
    HostList list(SplitLines(c.document));
    HostString text;
    ::testing::internal::CaptureStderr();
    EXPECT_EQ(fncAssinarXMLidx(list.Get(), c.row, text.Get()), SELVARIN_OK);
    const std::string textErrors = ::testing::internal::GetCapturedStderr();
    if (c.refused) {
      EXPECT_EQ(result, SELVARIN_FILE_NOT_SIGNED);
      EXPECT_EQ(bytes, c.document);
      EXPECT_NE(errors.find(kAlreadySignedText), std::string::npos) << errors;
      EXPECT_EQ(Count(errors, "\n"), 1u) << errors;
      EXPECT_EQ(text.Text(), kError);
      EXPECT_EQ(list.Lines(), SplitLines(c.document));
      EXPECT_NE(textErrors.find(kAlreadySignedText), std::string::npos) << textErrors;
      continue;
    }
    ASSERT_EQ(result, SELVARIN_FILE_SIGNED);
    EXPECT_EQ(errors, "");
    EXPECT_EQ(JoinLines(SplitLines(bytes)), text.Text());
    const std::string ours = "<Signature xmlns=\"http://www.w3.org/2000/09/xmldsig#\"><SignedInfo>";
    std::string checked = bytes;
    if (!c.kept.empty()) {
      EXPECT_EQ(Count(bytes, c.kept), 1u) << "kept byte for byte";
      checked = Replaced(bytes, c.kept, "");  // xmlsec1 checks the first signature it meets
    }
    EXPECT_EQ(Count(checked, ours), 1u);
    EXPECT_EQ(Count(checked, "<KeyInfo><X509Data><X509Certificate>"), 1u);
    EXPECT_EQ(Count(checked, "KeyValue"), 0u);
    const bool byB = c.row == kRowB;
    EXPECT_EQ(EmbeddedCertificate(checked), byB ? m.certBDer : m.certADer);
    EXPECT_TRUE(VerifiesWithXmlsec(checked, c.element, byB ? m.caFile : m.certAFile, &report)) << report;
    if (c.kept.empty()) {
      EXPECT_TRUE(ValidAgainstSchema(checked, c.element == std::string("infMDFe") ? "mdfe_v3.00.xsd"
                                                                                  : "eventoMDFe_v3.00.xsd",
                                     &report))
          << report;
    }
  }
  EXPECT_TRUE(port_->Calls().empty());
}

// The certificate of a call that shows the picker is known only once it is
// chosen: the picker is shown, and the choice of the certificate that made
// the signature is refused after it, in a message box; another one signs
// again. "DefCertificado.res" chooses without the picker, and the refusal
// goes to standard error.
TEST_F(SigningRoad, TheChosenCertificateDecidesWhetherASignedDocumentIsSignedAgain) {
  store_.PutStandardRows();
  const Material& m = Certificates();
  const std::string signedMdfe = Signed(SampleMDFe(), kRowA);
  struct Case {
    const char* what;
    int pickedRow;     // in the picker; -1: "DefCertificado.res" names defaultRow
    int defaultRow;
    bool refused;
  };
  const Case cases[] = {
      {"the picker, the same certificate", kRowA, -1, true},
      {"the picker, another certificate", kRowB, -1, false},
      {"DefCertificado.res, the same certificate", -1, kRowA, true},
      {"DefCertificado.res, another certificate", -1, kRowB, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    auto port = std::make_shared<platform::ScriptedDialogPort>();
    platform::ScopedDialogPort scoped(port);
    const fs::path defaultFile = store_.Host() / "DefCertificado.res";
    fs::remove(defaultFile);
    if (c.pickedRow == -1)
      WriteFile(defaultFile, std::to_string(c.defaultRow) + "\r\n");
    else
      port->Answer({true, c.pickedRow, false});
    const fs::path file = Document(signedMdfe);
    ::testing::internal::CaptureStderr();
    const int32_t result = SignFile(file, -1);
    const std::string errors = ::testing::internal::GetCapturedStderr();
    const bool picker = c.pickedRow != -1;
    EXPECT_EQ(port->UnusedAnswers(), 0u);
    std::size_t choosers = 0;
    for (const auto& call : port->Calls())
      choosers += std::holds_alternative<platform::ScriptedDialogPort::ChooserCall>(call);
    EXPECT_EQ(choosers, picker ? 1u : 0u);
    if (c.refused) {
      EXPECT_EQ(result, SELVARIN_FILE_NOT_SIGNED);
      EXPECT_EQ(ReadFile(file), signedMdfe);
      if (picker) {
        EXPECT_EQ(port->MessageTexts(), std::vector<std::string>{std::string(kAlreadySignedText)});
        EXPECT_EQ(errors, "");
      } else {
        EXPECT_TRUE(port->MessageTexts().empty());
        EXPECT_NE(errors.find(kAlreadySignedText), std::string::npos) << errors;
      }
      continue;
    }
    ASSERT_EQ(result, SELVARIN_FILE_SIGNED);
    EXPECT_TRUE(port->MessageTexts().empty());
    const std::string bytes = ReadFile(file);
    EXPECT_EQ(Count(bytes, "<SignatureValue>"), 1u);
    EXPECT_EQ(EmbeddedCertificate(bytes), m.certBDer);
    std::string report;
    EXPECT_TRUE(VerifiesWithXmlsec(bytes, "infMDFe", m.caFile, &report)) << report;
  }
  fs::remove(store_.Host() / "DefCertificado.res");
}

struct FileState {
  std::string bytes;
  mode_t mode = 0;
  uid_t owner = 0;
  bool fifo = false;
};

FileState StateOf(const fs::path& path) {
  struct stat st{};
  FileState state;
  if (::lstat(path.c_str(), &st) != 0) return state;
  state.mode = st.st_mode & 07777;
  state.owner = st.st_uid;
  state.fifo = S_ISFIFO(st.st_mode);
  // A write-only file is unreadable to a runner that is not root: it shows no bytes.
  if (S_ISREG(st.st_mode)) state.bytes = TryReadFile(path).value_or("");
  return state;
}

// A port that plays another program saving the document while the picker is
// open, then picks row 0.
class SavedMeanwhile final : public platform::DialogPort {
public:
  platform::DialogBackend Backend() const override { return platform::DialogBackend::Scripted; }
  void ShowMessage(const platform::MessageRequest& request) override { messages.push_back(request.text); }
  platform::ChooserAnswer Choose(const platform::ChooserRequest&) override {
    WriteFile(file, newer, 0644);
    return {true, 0, false};
  }
  fs::path file;
  std::string newer;
  std::vector<std::string> messages;
};

// Documents signed in place by a user who is not root (the cases run as
// nobody when the test runs as root): the file is replaced only when that
// user could read and write it, keeps what it was, and is never replaced
// over what another program saved; a refusal says why. The original's bytes
// are checked after each call.
TEST_F(SigningRoad, FilesAreReplacedOnlyWhereTheCallerMayWrite) {
  const Material& m = Certificates();
  store_.PutStandardRows();
  store_.Put("d-legacy.p12", m.p12ALegacy);  // row 3, as older tools export A1 certificates
  const bool root = ::geteuid() == 0;
  const std::string mdfe = SampleMDFe();
  const fs::path file = store_.Root() / "documento.xml";
  auto meanwhile = std::make_shared<SavedMeanwhile>();
  meanwhile->file = file;
  meanwhile->newer = Replaced(mdfe, "<nMDF>123</nMDF>", "<nMDF>124</nMDF>");

  enum Outcome { Signed, Refused, Missing };
  struct Case {
    const char* what;
    std::function<void()> make;
    int idx;           // -1: fncAssinarXMLPath, the picker shown
    Outcome outcome;
    const char* told;  // part of the reason on standard error, or in the message box
    std::optional<uid_t> owner;  // of the file afterwards, when it matters
    bool needsRoot = false;      // only root makes another user's file
    std::function<void()> inChild = nullptr;  // run in the child before the call
  };
  const uid_t caller = UnprivilegedUser();
  const auto put = [&](mode_t mode, uid_t owner) {
    return [&, mode, owner] {
      WriteFile(file, mdfe, mode);
      ASSERT_EQ(::chown(file.c_str(), owner, owner == caller ? UnprivilegedGroup() : 0), 0);
    };
  };
  const Case cases[] = {
      {"a file the caller may write", put(0640, caller), kRowA, Signed, nullptr, caller},
      {"a read-only file", put(0444, caller), kRowA, Refused, "não há permissão para gravá-lo", caller},
      {"a file the caller may write but not read", put(0200, caller), kRowA, Refused, "não há permissão para lê-lo",
       caller},
      {"a file of another user", put(0644, 0), kRowA, Refused, "não há permissão para gravá-lo", 0, true},
      {"another user's file the caller may write: it becomes the caller's", put(0666, 0), kRowA, Signed, nullptr,
       caller, true},
      {"saved by another program during the call", put(0644, caller), -1, Refused,
       "outro programa o gravou durante a assinatura", caller},
      {"a FIFO", [&] { ASSERT_EQ(::mkfifo(file.c_str(), 0666), 0); }, kRowA, Missing, nullptr, std::nullopt},
      {"signed with an older PKCS #12 row", put(0600, caller), 3, Signed, nullptr, caller},
      // A file-size limit below the signed document's size fails the write
      // as a full disk does, whoever runs the test.
      {"a full disk", put(0640, caller), kRowA, Refused, "não foi assinado: disco cheio.", caller, false,
       [&] {
         std::signal(SIGXFSZ, SIG_IGN);
         const rlimit small{mdfe.size() + 100, mdfe.size() + 100};
         setrlimit(RLIMIT_FSIZE, &small);
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    if (c.needsRoot && !root) continue;
    fs::remove(file);
    store_.GiveToUnprivilegedUser();
    c.make();
    const FileState before = StateOf(file);
    const std::string legacyRow = ReadFile(store_.Store() / "d-legacy.p12");
    platform::ScopedDialogPort scoped(meanwhile);

    // The child's result, then each message box it showed, one per line.
    const ChildResult child = RunAsUnprivilegedUser([&] {
      if (c.inChild) c.inChild();
      int32_t result = 12345;
      const uint32_t status = c.idx == -1 ? fncAssinarXMLPath(file.c_str(), &result)
                                          : fncAssinarXMLPathidx(file.c_str(), c.idx, &result);
      std::string report = std::to_string(status == SELVARIN_OK ? result : 99);
      for (const std::string& message : meanwhile->messages) report += "\n" + message;
      return report;
    });
    ASSERT_TRUE(child.ended) << child.errors;
    const int32_t result = std::stoi(child.result);
    const std::string shown = child.result.substr(std::min(child.result.size(), child.result.find('\n')));
    const FileState after = StateOf(file);
    EXPECT_EQ(ReadFile(store_.Store() / "d-legacy.p12"), legacyRow);
    if (c.owner) {
      EXPECT_EQ(after.owner, *c.owner);
    }
    switch (c.outcome) {
      case Signed: {
        EXPECT_EQ(result, SELVARIN_FILE_SIGNED) << child.errors;
        EXPECT_EQ(shown, "");
        EXPECT_EQ(after.mode, before.mode);
        std::string report;
        EXPECT_TRUE(VerifiesWithXmlsec(after.bytes, "infMDFe", m.certAFile, &report)) << report;
        break;
      }
      case Refused:
        EXPECT_EQ(result, SELVARIN_FILE_NOT_SIGNED);
        if (c.idx == -1) {
          EXPECT_EQ(after.bytes, meanwhile->newer);  // the newer file stays
          EXPECT_NE(shown.find(c.told), std::string::npos) << shown;  // in a message box: the picker was shown
          EXPECT_EQ(child.errors, "");
        } else {
          EXPECT_EQ(after.bytes, before.bytes);
          EXPECT_EQ(after.mode, before.mode);
          EXPECT_NE(child.errors.find(c.told), std::string::npos) << child.errors;
          EXPECT_EQ(Count(child.errors, "\n"), 1u) << child.errors;
        }
        break;
      case Missing:
        EXPECT_EQ(result, SELVARIN_FILE_MISSING);
        EXPECT_TRUE(after.fifo);
        break;
    }
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(store_.Root())) names.push_back(entry.path().filename());
    std::sort(names.begin(), names.end());
    EXPECT_EQ(names, (std::vector<std::string>{"data", "documento.xml", "host"}));  // no temporary file left
  }
}

// A mistaken file given to a path export (a disk image, a file of zeros) is
// refused at its fstat, or at its first byte when it is no XML, and said so:
// never read whole, never decoded, the picker never shown. Each call runs in
// a child whose peak resident memory shows a file taken in.
TEST_F(SigningRoad, AMistakenFileIsRefusedBeforeItIsRead) {
  store_.PutStandardRows();
  const fs::path file = store_.Root() / "documento.xml";
  const struct {
    const char* what;
    std::function<void()> make;
    const char* told;
  } cases[] = {
      {"a sparse file over 256 MiB",
       [&] { mdfe::testcore::MakeSparseFile(file, sv::kFileSizeLimit + 1, SampleMDFe()); },
       "grande demais (mais de 256 MiB)"},
      {"a gibibyte of zeros", [&] { mdfe::testcore::MakeAllocatedFile(file, std::uint64_t{1} << 30); },
       "grande demais (mais de 256 MiB)"},
      {"200 MiB of zeros", [&] { mdfe::testcore::MakeAllocatedFile(file, std::uint64_t{200} << 20); },
       "não é um documento XML"},
  };
  for (const auto& c : cases) {
    for (const int idx : {-1, kRowA}) {
      SCOPED_TRACE(std::string(c.what) + (idx == -1 ? ", fncAssinarXMLPath" : ", fncAssinarXMLPathidx"));
      fs::remove(file);
      c.make();
      struct stat before{};
      ASSERT_EQ(::stat(file.c_str(), &before), 0);
      port_ = std::make_shared<platform::ScriptedDialogPort>();
      const platform::ScopedDialogPort scoped(port_);
      const ChildResult child = mdfe::testcore::RunInChild([&] {
        std::string report = std::to_string(SignFile(file, idx));
        for (const std::string& text : port_->MessageTexts()) report += "\n" + text;
        return report;
      });
      ASSERT_TRUE(child.ended) << child.errors;
      EXPECT_EQ(child.result.substr(0, child.result.find('\n')), std::to_string(SELVARIN_FILE_NOT_SIGNED));
      EXPECT_NE((child.result + child.errors).find(c.told), std::string::npos) << child.result << child.errors;
      EXPECT_LT(child.ResidentGrowth(), std::size_t{64} << 20) << "read in";
      struct stat after{};
      ASSERT_EQ(::stat(file.c_str(), &after), 0);
      EXPECT_EQ(after.st_ino, before.st_ino);
      EXPECT_EQ(after.st_size, before.st_size);
      EXPECT_EQ(after.st_mtim.tv_nsec, before.st_mtim.tv_nsec);
    }
  }
  fs::remove(file);
}

}  // namespace
}  // namespace mdfe::signing
