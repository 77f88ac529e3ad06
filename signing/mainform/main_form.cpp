#include "signing/mainform/main_form.h"

#include <array>
#include <cerrno>
#include <cstring>
#include <exception>
#include <cstdint>
#include <optional>
#include <string>

#include "platform/certpicker/certificate_choice.h"
#include "platform/dialogs/headless_dialogs.h"
#include "signing/mainform/signing_refusal.h"
#include "platform/strings/text_lines.h"
#include "xmlsig/core/errors.h"
#include "xmlsig/xml/charset.h"
#include "xmlsig/xml/file_stream.h"
#include "xmlsig/xml/stream.h"

namespace mdfe::signing {

using platform::JoinLines;
using platform::SplitLines;

TfrmMain::TfrmMain(std::shared_ptr<platform::DialogPort> port)
    : port_(std::move(port)), document_(sv::TSvXMLDOMDocument::Create()) {
  // What the road signs must be read by every verifier as we read it: the
  // leniencies the engine keeps for reading are errors here.
  document_->SetReadMode(sv::XmlReadMode::Strict);
  prcAtualizaArvore();
}

TfrmMain::~TfrmMain() = default;

void TfrmMain::SetFileName(std::string fileName) {
  fileName_ = std::move(fileName);
  file_.reset();
  inMemory_ = false;
  memory_.clear();
}

void TfrmMain::SetMemoryDocument(std::string bytes) {
  fileName_.clear();
  file_.reset();
  inMemory_ = true;
  memory_ = std::move(bytes);
}

void TfrmMain::ShowError(const std::string& message) const {
  if (port_) port_->ShowMessage({platform::MessageKind::Error, "Error: " + message, ""});
}

void TfrmMain::TellRefusal(const std::string& reason) const {
  const platform::MessageRequest request{platform::MessageKind::Error, reason, ""};
  if (!callShowsPicker_)
    platform::HeadlessDialogPort().ShowMessage(request);
  else if (port_)
    port_->ShowMessage(request);
}

namespace {

// What the user is told when a file is not signed: a sentence of its own
// for what the caller can mend, the programs' one text of the cause
// otherwise (a full disk, a write error, a missing folder, ...).
std::string FileRefusal(const platform::FileError& e) {
  const std::string file = "\"" + e.Path().string() + "\"";
  switch (e.Problem()) {
    case platform::FileProblem::NotReadable: return "O arquivo " + file + " não foi assinado: não há permissão para lê-lo.";
    case platform::FileProblem::NotFound: return "O arquivo " + file + " não foi assinado: ele não existe mais.";
    case platform::FileProblem::NotWritable:
      return "O arquivo " + file + " não foi assinado: não há permissão para gravá-lo.";
    case platform::FileProblem::Changed:
      return "O arquivo " + file +
             " não foi assinado: outro programa o gravou durante a assinatura, e o que ele gravou foi mantido.";
    default: return "O arquivo " + file + " não foi assinado: " + std::string(platform::CauseInPortuguese(e)) + ".";
  }
}

// A text a host passes as lines: valid UTF-8 is UTF-8, whatever its
// declaration names (hosts hand over UTF-8 text under an older document's
// declaration); any other bytes are decoded as the declaration says, as a
// file's are, so a Latin-1 text passed as it is reads as Latin-1.
void LoadText(sv::TSvXMLDOMDocument& document, std::string_view bytes) {
  std::u16string text;
  sv::DecodeResult result = sv::DecodeResult::Ok;
  const std::size_t taken = sv::CharsetByName("utf-8").Decode(reinterpret_cast<const std::uint8_t*>(bytes.data()),
                                                              bytes.size(), text, result);
  if (taken == bytes.size() && result == sv::DecodeResult::Ok) {
    document.LoadFromString(text);
    return;
  }
  sv::BytesViewStream stream(bytes);
  document.LoadFromStream(stream, u"utf-8");
}

// The signed document written straight into the file's replacement as the
// writer produces it, so that it is never held whole beside the tree. The
// writer hands over pieces of a few kilobytes; they are passed on in blocks
// of kBlock, so that a usual document takes one write.
class ReplacementStream : public sv::TSvStream {
public:
  explicit ReplacementStream(platform::UserDocument::Replacement& replacement) : replacement_(replacement) {}

  std::size_t Read(void*, std::size_t) override { throw sv::EReadError("Stream read error"); }
  std::size_t Write(const void* buffer, std::size_t count) override {
    const auto* bytes = static_cast<const char*>(buffer);
    if (used_ + count > kBlock) PassOn();
    if (count >= kBlock) {
      replacement_.Write(bytes, count);
    } else {
      std::memcpy(pending_.data() + used_, bytes, count);
      used_ += count;
    }
    written_ += static_cast<std::int64_t>(count);
    return count;
  }
  // Only ever written at its end: a writer may ask where that is.
  std::int64_t Seek(std::int64_t offset, sv::TSvSeekOrigin origin) override {
    if (offset != (origin == sv::TSvSeekOrigin::Beginning ? written_ : 0)) throw sv::EWriteError("Stream write error");
    return written_;
  }
  void SetSize(std::int64_t) override { throw sv::EWriteError("Stream write error"); }
  // What is still held goes to the replacement: before its commit.
  void Finish() { PassOn(); }

private:
  // On the stack of the call: a heap block this large would be given back
  // to the system and taken again on every call.
  static constexpr std::size_t kBlock = 16 * 1024;

  void PassOn() {
    if (used_ == 0) return;
    replacement_.Write(pending_.data(), used_);
    used_ = 0;
  }

  platform::UserDocument::Replacement& replacement_;
  std::array<char, kBlock> pending_;
  std::size_t used_ = 0;
  std::int64_t written_ = 0;
};

}  // namespace

void TfrmMain::prcCarregaXML() {
  // A file that cannot be opened raises before anything is shown. It is
  // read whole: what is signed is what was read, and saving it back checks
  // that nobody changed it meanwhile.
  if (!inMemory_) {
    try {
      file_ = std::make_unique<platform::UserDocument>(fileName_, platform::kDocumentFile);
    } catch (const platform::FileError& e) {
      throw SigningRefusal(FileRefusal(e));
    }
  }
  try {
    if (inMemory_) {
      LoadText(*document_, memory_);
    } else {
      sv::BytesViewStream stream(file_->Bytes());
      document_->LoadFromStream(stream, u"utf-8");
      file_->ReleaseBytes();  // the tree holds the document now
    }
  } catch (const std::exception& e) {
    ShowError(e.what());
    prcAtualizaArvore();
    throw;  // a document that did not load is never signed nor written
  }
  prcAtualizaArvore();
}

void TfrmMain::prcSalvaXML() {
  if (inMemory_) {
    sv::TSvMemoryStream stream;
    document_->SaveToStream(stream, sv::xcmNone, u"utf-8");
    memory_ = stream.TakeData();
    return;
  }
  if (!file_) {
    // Nothing was loaded from the file: it is written as a new one.
    sv::AtomicFileStream stream(fileName_);  // cannot be created: raises
    try {
      document_->SaveToStream(stream, sv::xcmNone, u"utf-8");
      stream.Commit();
    } catch (const std::exception& e) {
      ShowError(e.what());
      throw;  // the temporary file goes, the original stays
    }
    return;
  }
  // A link stays a link: the file it names is replaced.
  try {
    platform::UserDocument::Replacement replacement(*file_);
    ReplacementStream stream(replacement);
    document_->SaveToStream(stream, sv::xcmNone, u"utf-8");
    stream.Finish();
    replacement.Commit();
  } catch (const platform::FileError& e) {
    throw SigningRefusal(FileRefusal(e));  // the temporary file goes, the original stays
  } catch (const std::exception& e) {
    ShowError(e.what());
    throw;  // the temporary file goes, the original stays
  }
}

void TfrmMain::prcAtualizaArvore() {
  tvXML_.Clear();
  treeStale_ = true;
}

XmlTreeIndex& TfrmMain::Tree() const {
  if (treeStale_) {
    tvXML_.Rebuild(document_.get());
    treeStale_ = false;
  }
  return tvXML_;
}

void TfrmMain::prcremoveNode(std::u16string_view name) { Tree().RemoveFirst(name, 1, Tree().Count()); }

void TfrmMain::prcAssinaTexto(std::vector<std::string>& lines, std::string& result) {
  result.clear();
  try {
    callShowsPicker_ = platform::ChoiceShowsPicker(certificateIndex_);
    SetMemoryDocument(JoinLines(lines));
    btnLoadXMLClick();
    const bool isSigned = btnSignClick();
    if (isSigned) btnSaveXMLClick();  // a cancelled signing has nothing to write
    std::vector<std::string> signedLines =
        isSigned ? SplitLines(memory_) : std::vector<std::string>{std::string(kCancelledText)};
    std::string text = JoinLines(signedLines);
    lines = std::move(signedLines);
    result = std::move(text);
  } catch (const SigningRefusal& e) {
    result = kSigningErrorText;
    try {
      TellRefusal(e.what());
    } catch (...) {
      // The result says it all; the reason could not be told.
    }
  } catch (...) {
    result = kSigningErrorText;
  }
  memory_.clear();
}

int TfrmMain::fncAssinaArquivo(const std::string& path) {
  try {
    callShowsPicker_ = platform::ChoiceShowsPicker(certificateIndex_);
    SetFileName(path);
    btnLoadXMLClick();
    if (!btnSignClick()) return kFileNotSigned;
    btnSaveXMLClick();
    return kFileSigned;
  } catch (const SigningRefusal& e) {
    try {
      TellRefusal(e.what());
    } catch (...) {
      // The result says it all; the reason could not be told.
    }
    return kFileNotSigned;
  } catch (...) {
    return kFileNotSigned;
  }
}

}  // namespace mdfe::signing
