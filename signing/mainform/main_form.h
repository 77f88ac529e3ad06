// TfrmMain, the signing library's document form. It is never shown: it holds
// the document being signed and its index tvXML, and drives the engine in a
// fixed order: find infMDFe (else infEvento) and its Id, take the
// certificate, sign enveloped (RSA-SHA1, Canonical XML 1.0) and leave only the
// certificate in the new signature's KeyInfo. The index is built when it is
// first asked for after a change (the signing road itself walks the tree),
// so that a large document is never indexed whole only to be signed.
//
// The document comes from a file (the path exports) or from memory (the
// string exports, whose text never touches the disk). The two drivers,
// prcAssinaTexto and fncAssinaArquivo, turn every failure into their fixed
// results; the operations below raise.
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/dialogs/dialog_port.h"
#include "platform/files/files.h"
#include "signing/mainform/xml_tree_index.h"
#include "xmlsig/xml/dom_document.h"

namespace mdfe::signing {

inline constexpr std::string_view kCancelledText = "-2  Usuário cancelou a operação de assinatura";
inline constexpr std::string_view kSigningErrorText = "-1  Erro durante assinatura da NFe";

// Results of fncAssinaArquivo and of the path exports.
inline constexpr int kFileSigned = 0;
inline constexpr int kFileNotSigned = -1;
inline constexpr int kFileMissing = -3;

class TfrmMain {
public:
  static constexpr std::string_view kCaption = "NF-e";

  // Dialogs of the form and of its certificate picker go through `port`.
  explicit TfrmMain(std::shared_ptr<platform::DialogPort> port);  // FormCreate
  ~TfrmMain();                                                     // FormDestroy
  TfrmMain(const TfrmMain&) = delete;
  TfrmMain& operator=(const TfrmMain&) = delete;

  sv::TSvXMLDOMDocument& Document() { return *document_; }
  const XmlTreeIndex& tvXML() const { return Tree(); }

  // The file the document is read from and written to.
  const std::string& FileName() const { return fileName_; }
  void SetFileName(std::string fileName);
  // Reads from and writes to memory instead of a file.
  void SetMemoryDocument(std::string bytes);
  const std::string& MemoryDocument() const { return memory_; }

  // -1: the default-certificate file, else the dialog; otherwise a row of the store.
  int CertificateIndex() const { return certificateIndex_; }
  void SetCertificateIndex(int index) { certificateIndex_ = index; }

  // Loads the document ("utf-8", strictly: whatever XML 1.0 and Namespaces
  // in XML do not allow, a document type declaration included, is an error)
  // and rebuilds the index. A document that does not load is shown as
  // "Error: <message>" and raises. A file is read only when it is a regular
  // file the caller may read and write (it is read to be signed in place);
  // otherwise SigningRefusal. A document in memory that is valid UTF-8 is
  // read as UTF-8 whatever its declaration names; other bytes are decoded
  // as their declaration says, as a file's are.
  void prcCarregaXML();
  // Writes the document: BOM, the declaration with "utf-8", the tree as read.
  // A file is replaced atomically, keeping its mode (and owner and group
  // where the caller may set them), the writer's output going straight into
  // the replacement (the signed document is never held whole beside the
  // tree, nor are the bytes read, given back once loaded); a failed write is
  // shown and raises, and leaves the file as it was. A file another program saved since it was
  // loaded is left as that program wrote it (SigningRefusal).
  void prcSalvaXML();
  // Signs the loaded document; false when the user cancelled the picker.
  // An Id that is not a name (NCName) is refused: no verifier resolves it.
  // An Id that attributes named Id (in any letter case) or xml:id hold more
  // than once is refused (SigningRefusal): which element a verifier takes is
  // then up to the verifier. An earlier signature of its infMDFe or
  // infEvento is judged before the certificate is chosen: a stale one (its
  // DigestValue, or its SignatureValue under the certificate its KeyInfo
  // carries, does not hold) is replaced by the new one. One that holds is
  // replaced when another certificate is chosen; with the certificate that
  // made it the document is not signed again (SigningRefusal). Signatures
  // of other elements stay.
  bool prcAssinaXML();

  // Removes the first node listed under exactly `name` (see XmlTreeIndex).
  void prcremoveNode(std::u16string_view name);
  // The first entry at or after `start` named `name` (any case), 0 when none.
  int fncgetNode(std::u16string_view name, int start) const { return Tree().Find(name, start); }
  // The index is stale: it is built again from the tree when next asked for.
  void prcAtualizaArvore();
  int fncAdicionaNo(int parent, sv::TSvXMLDOMNode* node) { return Tree().Add(parent, node); }

  void btnLoadXMLClick() { prcCarregaXML(); }
  void btnSaveXMLClick() { prcSalvaXML(); }
  bool btnSignClick() { return prcAssinaXML(); }

  // Driver of the string exports: signs the document given as `lines` in
  // memory. Signed: `lines` become the lines of the signed document and
  // `result` its text (every line followed by CR LF). Cancelled: `lines`
  // become the one line kCancelledText and `result` that line with CR LF. Any
  // failure: `lines` stay as they were and `result` is kSigningErrorText.
  void prcAssinaTexto(std::vector<std::string>& lines, std::string& result);
  // Driver of the path exports: kFileSigned when the signed document replaced
  // the file; kFileNotSigned when cancelled or failed (the file untouched).
  int fncAssinaArquivo(const std::string& path);

private:
  sv::TSvXMLDOMElement* TargetElement() const;
  XmlTreeIndex& Tree() const;
  void ShowError(const std::string& message) const;
  // Why the call was refused: a message box when the call shows the
  // picker, one line on standard error otherwise.
  void TellRefusal(const std::string& reason) const;

  std::shared_ptr<platform::DialogPort> port_;
  std::unique_ptr<sv::TSvXMLDOMDocument> document_;
  mutable XmlTreeIndex tvXML_;  // points into document_, so declared after it and destroyed first
  mutable bool treeStale_ = true;
  std::string fileName_;
  std::unique_ptr<platform::UserDocument> file_;  // the file as loaded
  bool inMemory_ = false;
  std::string memory_;
  int certificateIndex_ = -1;
  bool callShowsPicker_ = false;  // of the running driver call
};

}  // namespace mdfe::signing
