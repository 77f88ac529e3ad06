#include "signing/mainform/main_form.h"

#include <exception>

#include "signing/mainform/text_lines.h"
#include "xmlsig/core/errors.h"
#include "xmlsig/xml/file_stream.h"

namespace mdfe::signing {

TfrmMain::TfrmMain(std::shared_ptr<platform::DialogPort> port)
    : port_(std::move(port)), document_(sv::TSvXMLDOMDocument::Create()) {
  // What the road signs must be read by every verifier as we read it: the
  // leniencies the engine keeps for reading are errors here.
  document_->SetReadMode(sv::TSvXMLReadMode::Strict);
  prcAtualizaArvore();
}

TfrmMain::~TfrmMain() = default;

void TfrmMain::SetFileName(std::string fileName) {
  fileName_ = std::move(fileName);
  inMemory_ = false;
  memory_.clear();
}

void TfrmMain::SetMemoryDocument(std::string bytes) {
  fileName_.clear();
  inMemory_ = true;
  memory_ = std::move(bytes);
}

void TfrmMain::ShowError(const std::string& message) const {
  if (port_) port_->ShowMessage({platform::MessageKind::Error, "Error: " + message, ""});
}

void TfrmMain::prcCarregaXML() {
  // A file that cannot be opened raises before anything is shown.
  std::unique_ptr<sv::TSvStream> stream;
  if (inMemory_)
    stream = std::make_unique<sv::TSvMemoryStream>(memory_);
  else
    stream = std::make_unique<sv::TSvFileStream>(fileName_);
  try {
    document_->LoadFromStream(*stream, u"utf-8");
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
  // A link stays a link: the stream writes through it to the file it names.
  sv::TSvAtomicFileStream stream(fileName_);  // cannot be created: raises
  try {
    document_->SaveToStream(stream, sv::xcmNone, u"utf-8");
    stream.Commit();
  } catch (const std::exception& e) {
    ShowError(e.what());
    throw;  // the temporary file goes, the original stays
  }
}

void TfrmMain::prcAtualizaArvore() { tvXML_.Rebuild(document_.get()); }

void TfrmMain::prcremoveNode(std::u16string_view name) { tvXML_.RemoveFirst(name, 1, tvXML_.Count()); }

void TfrmMain::prcAssinaTexto(std::vector<std::string>& lines, std::string& result) {
  result.clear();
  try {
    SetMemoryDocument(JoinLines(lines));
    btnLoadXMLClick();
    const bool isSigned = btnSignClick();
    if (isSigned) btnSaveXMLClick();  // a cancelled signing has nothing to write
    std::vector<std::string> signedLines =
        isSigned ? SplitLines(memory_) : std::vector<std::string>{std::string(kCancelledText)};
    std::string text = JoinLines(signedLines);
    lines = std::move(signedLines);
    result = std::move(text);
  } catch (...) {
    result = kSigningErrorText;
  }
  memory_.clear();
}

int TfrmMain::fncAssinaArquivo(const std::string& path) {
  try {
    SetFileName(path);
    btnLoadXMLClick();
    if (!btnSignClick()) return kFileNotSigned;
    btnSaveXMLClick();
    return kFileSigned;
  } catch (...) {
    return kFileNotSigned;
  }
}

}  // namespace mdfe::signing
