#include "messages/cravenol/batch_document.h"

#include <string_view>
#include <utility>

#include "messages/cravenol/batch_core.h"
#include "model/xmlfw/mdfe_namespace.h"
#include "signing/mainform/earlier_signatures.h"
#include "xmlsig/core/text.h"
#include "xmlsig/xml/dom_document.h"

namespace mdfe::editor::cravenol {

namespace {

constexpr std::string_view kUtf8Mark = "\xEF\xBB\xBF";
constexpr std::string_view kUtf8Declaration = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>";

bool IsBlank(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; }

// Where the root element of a document without a DOCTYPE starts: after the
// byte-order mark, the declaration, and the comments, processing
// instructions and blanks before it.
std::size_t RootStart(std::string_view text) {
  std::size_t at = text.starts_with(kUtf8Mark) ? kUtf8Mark.size() : 0;
  for (;;) {
    while (at < text.size() && IsBlank(text[at])) ++at;
    const std::string_view rest = text.substr(at);
    std::size_t end = std::string_view::npos;
    if (rest.starts_with("<?")) end = rest.find("?>", 2);
    else if (rest.starts_with("<!--")) end = rest.find("-->", 4);
    else return at;
    if (end == std::string_view::npos) return at;
    at += end + (rest[1] == '?' ? 2 : 3);
  }
}

// Text the engine reads as UTF-8: no UTF-16 mark or layout, and no other
// encoding declared.
bool IsUtf8(std::string_view bytes, const sv::TSvXMLDOMDocument& document) {
  if (bytes.starts_with("\xFE\xFF") || bytes.starts_with("\xFF\xFE") || bytes.starts_with(std::string_view("<\0", 2)) ||
      bytes.starts_with(std::string_view("\0<", 2)))
    return false;
  std::u16string encoding = document.Encoding();
  for (char16_t& c : encoding)
    if (c >= u'A' && c <= u'Z') c = static_cast<char16_t>(c + (u'a' - u'A'));
  return encoding.empty() || encoding == u"utf-8";
}

bool IsNamespaceDeclaration(std::u16string_view name) { return name == u"xmlns" || name.starts_with(u"xmlns:"); }

// Gives `element` the namespaces it had in its file, so that written alone,
// or inside the batch's enviMDFe with its default namespace, it means what
// it meant there: every declaration of its ancestors that it does not make
// itself, and no default namespace where it had none (a prefixed MDFe). Its
// canonical form, and so its signature, stays the same.
void KeepNamespacesInScope(sv::TSvXMLDOMElement& element) {
  for (const sv::TSvXMLDOMElement* above = element.ParentElement(); above != nullptr; above = above->ParentElement()) {
    const sv::TSvXMLDOMNamedNodeMap& attributes = above->AttributeMap();
    for (std::size_t i = 0; i < attributes.Count(); ++i) {
      const sv::TSvXMLDOMAttr* declaration = attributes.Item(i);
      const std::u16string& name = declaration->NodeName();
      if (IsNamespaceDeclaration(name) && !element.HasAttribute(name))
        element.SetAttribute(name, declaration->GetNodeValue());
    }
  }
  if (element.LookupNamespaceURI(u"").empty()) element.SetAttribute(u"xmlns", u"");
}

std::unique_ptr<sv::TSvXMLDOMDocument> ReadStrictly(std::string_view bytes) {
  auto document = std::make_unique<sv::TSvXMLDOMDocument>();
  document->SetReadMode(sv::XmlReadMode::Strict);
  document->LoadFromBytes(bytes);
  return document;
}

// Whether the lenient reader finds a document type declaration: a strict
// read may refuse the declaration itself.
bool HasDocumentType(std::string_view bytes) {
  try {
    sv::TSvXMLDOMDocument document;
    document.LoadFromBytes(bytes);
    return document.DocumentType() != nullptr;
  } catch (const std::exception&) {
    return false;
  }
}

constexpr const char* kDocumentType = "traz uma declaração DOCTYPE";

}  // namespace

MDFeFile::MDFeFile(std::string bytes) : bytes_(std::move(bytes)) {
  try {
    document_ = ReadStrictly(bytes_);
  } catch (const std::exception& e) {
    if (HasDocumentType(bytes_)) throw NotAnMDFe(kDocumentType);
    throw NotAnMDFe(std::string("não é um XML bem formado (") + e.what() + ")");
  }
  if (document_->DocumentType() != nullptr) throw NotAnMDFe(kDocumentType);
  sv::TSvXMLDOMElement* root = document_->DocumentElement();
  if (root == nullptr) throw NotAnMDFe("não tem elemento raiz");
  const std::u16string& name = root->LocalName();
  const bool known = name == u"MDFe" || name == u"mdfeProc";
  if (known && root->NamespaceURI() != xmlfw::kMDFeNamespace)
    throw NotAnMDFe("o elemento raiz " + sv::U16ToUtf8(root->NodeName()) + " não está no namespace do MDF-e");
  if (!known)
    throw NotAnMDFe("o elemento raiz é " + sv::U16ToUtf8(root->NodeName()) + ", e não MDFe ou mdfeProc");
  mdfe_ = name == u"MDFe" ? root : root->FindChildElement(u"MDFe", xmlfw::kMDFeNamespace);
  if (mdfe_ == nullptr) throw NotAnMDFe("o mdfeProc não traz um MDFe");
  KeepNamespacesInScope(*mdfe_);
  utf8_ = IsUtf8(bytes_, *document_);
}

MDFeFile::~MDFeFile() = default;

std::string MDFeFile::ForBatch() const {
  // The cut of the bytes as read is the document itself only when its
  // first "<MDFe" is its root: not a prefixed one, not one inside a comment.
  if (utf8_ && mdfe_ == document_->DocumentElement() && mdfe_->Prefix().empty()) {
    const std::size_t first = DocumentStart(bytes_);
    if (first != std::string::npos && first == RootStart(bytes_)) return BatchDocument(bytes_);
  }
  return TextAsLines(sv::U16ToUtf8(mdfe_->GetXML(sv::xcmNone)));
}

std::string MDFeFile::ForSigning() const {
  if (mdfe_ != document_->DocumentElement())
    return std::string(kUtf8Declaration) + sv::U16ToUtf8(mdfe_->GetXML(sv::xcmNone));
  if (utf8_) return bytes_;
  return document_->SaveToBytes(sv::xcmNone, u"utf-8", sv::ByteOrderMark::Omit);
}

bool MDFeFile::SignedAndUnchanged() const {
  // The library gets the MDFe as a document of its own (ForSigning), where
  // its signature is a child of the root: an mdfeProc's MDFe is looked at so.
  std::unique_ptr<sv::TSvXMLDOMDocument> own;
  sv::TSvXMLDOMDocument* document = document_.get();
  sv::TSvXMLDOMElement* mdfe = mdfe_;
  if (mdfe_ != document_->DocumentElement()) {
    own = ReadStrictly(ForSigning());
    document = own.get();
    mdfe = own->DocumentElement();
  }
  sv::TSvXMLDOMElement* inf = mdfe ? mdfe->FindChildElement(u"infMDFe", xmlfw::kMDFeNamespace) : nullptr;
  if (inf == nullptr || !inf->HasAttribute(u"Id")) return false;
  return !signing::FindEarlierSignatures(*document, *inf, inf->GetAttribute(u"Id")).holdingCertificates.empty();
}

std::string AsUtf8Document(std::string bytes) {
  try {
    const auto document = ReadStrictly(bytes);
    if (IsUtf8(bytes, *document)) return bytes;
    return document->SaveToBytes(sv::xcmNone, u"utf-8", sv::ByteOrderMark::Omit);
  } catch (const std::exception&) {
    return bytes;
  }
}

}  // namespace mdfe::editor::cravenol
