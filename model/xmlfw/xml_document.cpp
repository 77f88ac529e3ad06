/*
 * Wraps a DOM document for the binding layer: it binds the root element to a factory, tracks which
 * node references point at which elements, and saves with a declaration it builds itself.
 * GetDocBinding records the root's name, namespace and factory, creating the root when there is
 * none. DocumentElement then wraps the root through RefFor, and uses the factory only while the
 * root's name and namespace still match. Register and Unregister keep refs_ in step with live
 * references, and PreserveBindings moves those references to a detached copy before elements leave
 * the tree. Saving writes Declaration() first, then the tree with the DOM's own declaration hidden
 * so it is not written twice.
 */
#include "model/xmlfw/xml_document.h"

#include <utility>
#include <vector>

#include "model/xmlfw/node_ref.h"
#include "model/xmlfw/xml_errors.h"
#include "model/xmlfw/xml_node.h"
#include "xmlsig/core/text.h"
#include "xmlsig/xml/dom_walk.h"

namespace mdfe::xmlfw {

namespace {

// The elements of a subtree in document order, walked without recursion.
std::vector<sv::TSvXMLDOMElement*> ElementsOf(sv::TSvXMLDOMElement& top) {
  std::vector<sv::TSvXMLDOMElement*> out;
  // Only elements are collected, so the lists for a subtree and for its deep clone line up by
  // position, which PreserveBindings relies on.
  sv::WalkSubtree(top, [&](sv::TSvXMLDOMNode& node) {
    if (sv::TSvXMLDOMElement* el = node.AsElement()) out.push_back(el);
  });
  return out;
}

// Hides the document's own declaration while the tree is written after ours.
class HiddenDeclaration {
public:
  // Clearing the version hides the DOM's declaration only for this object's scope. The destructor
  // puts the version back even when writing throws.
  explicit HiddenDeclaration(sv::TSvXMLDOMDocument& dom) : dom_(dom), version_(dom.Version()) { dom_.SetVersion(u""); }
  ~HiddenDeclaration() { dom_.SetVersion(version_); }
  HiddenDeclaration(const HiddenDeclaration&) = delete;
  HiddenDeclaration& operator=(const HiddenDeclaration&) = delete;

private:
  sv::TSvXMLDOMDocument& dom_;
  std::u16string version_;
};

// Our declaration, then the tree written straight into the stream: a large
// document is never held a second time as text on its way to the file.
void WriteEncoded(sv::TSvXMLDOMDocument& dom, const std::u16string& declaration, sv::TSvStream& stream) {
  // An empty encoding is written as utf-8, and Declaration then omits the encoding attribute. For
  // example, a document from NewXMLDocument saves as UTF-8 bytes starting with <?xml
  // version="1.0"?>.
  const std::u16string encoding = dom.Encoding().empty() ? std::u16string(u"utf-8") : dom.Encoding();
  std::unique_ptr<sv::TSvXMLCodec> codec = sv::CreateCodecByName(encoding);
  codec->SetStream(&stream);
  // UTF-16 cannot be read back without its mark; no other encoding gets one.
  codec->SetWriteMark(codec->Converter() != nullptr && codec->Converter()->IsUTF16());
  codec->BeginWrite();
  codec->WriteChars(declaration.data(), declaration.size());
  // The flush puts our declaration's bytes in the stream before SaveToStream writes the tree
  // straight into the same stream.
  codec->Flush();
  HiddenDeclaration hidden(dom);
  // The mark is omitted here because the codec has already written one, ahead of the declaration,
  // when the encoding is UTF-16.
  dom.SaveToStream(stream, sv::xcmNone, encoding, sv::ByteOrderMark::Omit);
}

}  // namespace

TXMLDocument::TXMLDocument(std::unique_ptr<sv::TSvXMLDOMDocument> dom) : dom_(std::move(dom)) {}

TXMLDocument::~TXMLDocument() = default;

// ---------------------------------------------------------------------------
// Root binding.

std::shared_ptr<IXMLNode> TXMLDocument::GetDocBinding(const std::u16string& tagName, TXMLNodeFactory factory,
                                                      const std::u16string& namespaceURI) {
  // The binding is recorded even when a root already exists, and a second call replaces it.
  // DocumentElement compares the root against these values on every call.
  rootTag_ = tagName;
  rootNamespace_ = namespaceURI;
  rootFactory_ = factory;
  if (dom_->DocumentElement() == nullptr) {
    sv::TSvXMLDOMElement* root = dom_->CreateElementNS(namespaceURI, tagName);
    // The explicit xmlns attribute gives the new root a default-namespace declaration, which the
    // built-document test expects to be the only one in the file.
    if (!namespaceURI.empty()) root->SetAttributeNS(u"", u"xmlns", namespaceURI);
    dom_->AppendChild(root);
  }
  return DocumentElement();
}

std::shared_ptr<IXMLNode> TXMLDocument::DocumentElement() {
  sv::TSvXMLDOMElement* root = dom_->DocumentElement();
  if (root == nullptr) return nullptr;
  // A root whose local name or namespace differs from the bound ones, or any root before
  // GetDocBinding has been called, is wrapped as a plain TXMLNode.
  const bool bound =
      rootFactory_ != nullptr && root->LocalName() == rootTag_ && root->NamespaceURI() == rootNamespace_;
  return RefFor(*root)->Wrap(bound ? rootFactory_ : &Create<TXMLNode>);
}

// ---------------------------------------------------------------------------
// References of elements.

NodeRefPtr TXMLDocument::RefFor(sv::TSvXMLDOMElement& element) {
  const auto [first, last] = refs_.equal_range(&element);
  // One element may have several entries. An entry whose NodeRef can no longer be locked (its last
  // owner is gone) is skipped, and the first live one is shared.
  for (auto it = first; it != last; ++it)
    if (NodeRefPtr held = it->second->weak_from_this().lock()) return held;
  // shared_from_this needs the document to be owned by a shared_ptr; NewXMLDocument and LoadWith
  // make it so.
  return std::make_shared<NodeRef>(shared_from_this(), element);
}

void TXMLDocument::Register(sv::TSvXMLDOMElement& element, NodeRef& ref) { refs_.emplace(&element, &ref); }

void TXMLDocument::Unregister(sv::TSvXMLDOMElement& element, NodeRef& ref) {
  const auto [first, last] = refs_.equal_range(&element);
  for (auto it = first; it != last; ++it) {
    // Only this reference's entry is removed, and other references to the same element stay. The
    // return follows immediately because erase invalidates `it`.
    if (it->second == &ref) {
      refs_.erase(it);
      return;
    }
  }
}

sv::TSvXMLDOMElement& TXMLDocument::CreateChildElement(sv::TSvXMLDOMElement& parent, std::u16string_view localName,
                                                       sv::TSvXMLDOMNode* before) {
  // For example, a parent "mdfe:infMDFe" and the name "ide" give "mdfe:ide", while an unprefixed
  // parent gives "ide". Either way the child takes the parent's namespace URI.
  std::u16string qualified = parent.Prefix().empty() ? std::u16string(localName)
                                                     : parent.Prefix() + u":" + std::u16string(localName);
  sv::TSvXMLDOMElement* child = dom_->CreateElementNS(parent.NamespaceURI(), qualified);
  parent.InsertBefore(child, before);
  return *child;
}

void TXMLDocument::PreserveBindings(sv::TSvXMLDOMElement& top) {
  const std::vector<sv::TSvXMLDOMElement*> originals = ElementsOf(top);
  bool held = false;
  // When no element of the subtree has a reference, no copy is made and the cost is just the walk.
  for (const sv::TSvXMLDOMElement* el : originals) held = held || refs_.count(el) != 0;
  if (!held) return;
  // The copy stays a free node of the document until the document goes.
  sv::TSvXMLDOMNode* copy = top.CloneNode(true);
  const std::vector<sv::TSvXMLDOMElement*> copies = ElementsOf(*copy->AsElement());
  // Both walks keep only the elements of identical trees, so index i pairs each original with its
  // copy. The check on both sizes stops at the shorter list.
  for (std::size_t i = 0; i < originals.size() && i < copies.size(); ++i) {
    // The references are copied out of the range first, so no iterator into refs_ is held while
    // Bind runs.
    std::vector<NodeRef*> moving;
    const auto [first, last] = refs_.equal_range(originals[i]);
    for (auto it = first; it != last; ++it) moving.push_back(it->second);
    for (NodeRef* ref : moving) ref->Bind(*copies[i]);
  }
}

void TXMLDocument::PreserveChildBindings(sv::TSvXMLDOMElement& element) {
  for (sv::TSvXMLDOMElement* child = element.FirstChildElement(); child != nullptr;
       child = child->NextSiblingElement())
    PreserveBindings(*child);
}

// ---------------------------------------------------------------------------
// Saving.

std::u16string TXMLDocument::Declaration() const {
  const std::u16string& version = dom_->Version();
  const std::u16string& encoding = dom_->Encoding();
  // With neither a version nor an encoding, nothing is written. An encoding without a version
  // still gets version 1.0, for example <?xml version="1.0" encoding="UTF-8"?>.
  if (version.empty() && encoding.empty()) return u"";
  std::u16string out = u"<?xml version=\"" + (version.empty() ? std::u16string(u"1.0") : version) + u"\"";
  if (!encoding.empty()) out += u" encoding=\"" + encoding + u"\"";
  switch (dom_->Standalone()) {
    case sv::XmlStandalone::Yes:
      out += u" standalone=\"yes\"";
      break;
    case sv::XmlStandalone::No:
      out += u" standalone=\"no\"";
      break;
    case sv::XmlStandalone::Unset:
      break;
  }
  return out + u"?>";
}

std::u16string TXMLDocument::XML() {
  // The declaration must be built before `hidden` clears the version it reads, which is also why
  // SaveToBytes and SaveToFile pass Declaration() into WriteEncoded.
  std::u16string text = Declaration();
  HiddenDeclaration hidden(*dom_);
  text += dom_->GetXML(sv::xcmNone);
  return text;
}

std::string TXMLDocument::SaveToBytes() {
  sv::TSvMemoryStream stream;
  WriteEncoded(*dom_, Declaration(), stream);
  return stream.TakeData();
}

void TXMLDocument::SaveToFile(const std::string& fileNameUtf8) {
  sv::AtomicFileStream file(fileNameUtf8);
  WriteEncoded(*dom_, Declaration(), file);
  // An exception from WriteEncoded leaves the function before Commit, so the target file is not
  // replaced.
  file.Commit();
}

void TXMLDocument::SaveToFile(const std::u16string& fileName) { SaveToFile(sv::U16ToUtf8(fileName)); }

// ---------------------------------------------------------------------------
// New and load.

std::shared_ptr<TXMLDocument> NewXMLDocument(const std::u16string& version) {
  auto dom = sv::TSvXMLDOMDocument::Create();
  dom->SetVersion(version);
  // The empty encoding means the declaration has no encoding attribute and the saved bytes default
  // to UTF-8.
  dom->SetEncoding(u"");
  return std::make_shared<TXMLDocument>(std::move(dom));
}

namespace {

template <class Load>
std::shared_ptr<TXMLDocument> LoadWith(const Load& load) {
  auto dom = sv::TSvXMLDOMDocument::Create();
  try {
    load(*dom);
  } catch (const sv::EFileRefused& e) {
    throw EDOMParseError(e.what(), e.Problem());
  } catch (const sv::ESvError& e) {
    throw EDOMParseError(e.what());
  }
  // A parse that succeeds but yields no root is still refused, so every loaded document starts
  // with a root element.
  if (dom->DocumentElement() == nullptr) throw EDOMParseError("XML document must have a top level element.");
  return std::make_shared<TXMLDocument>(std::move(dom));
}

}  // namespace

std::shared_ptr<TXMLDocument> LoadXMLDocument(const std::u16string& fileName) {
  return LoadWith([&](sv::TSvXMLDOMDocument& dom) { dom.LoadFromFile(sv::U16ToUtf8(fileName)); });
}

std::shared_ptr<TXMLDocument> LoadXMLDocumentFromBytes(std::string_view bytes) {
  return LoadWith([&](sv::TSvXMLDOMDocument& dom) { dom.LoadFromBytes(bytes); });
}

}  // namespace mdfe::xmlfw
