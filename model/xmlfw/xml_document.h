// The XML document of the binding framework: our DOM document with the
// binding of its root element, its declaration and its saving.
//
// A document is shared: every binding object of it holds it, so it lives
// until the last of them and the last handle to the document are gone.
// Saving writes the declaration (version "1.0" unless the document says
// otherwise, the document's own encoding value when it has one), then the tree
// as it stands, with no byte-order mark and no indentation added. The bytes
// are UTF-8 unless the encoding names another character set.
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>

#include "model/xmlfw/class_info.h"
#include "xmlsig/xml/dom.h"

namespace mdfe::xmlfw {

class IXMLNode;

class TXMLDocument : public std::enable_shared_from_this<TXMLDocument> {
public:
  // Made by NewXMLDocument and LoadXMLDocument.
  explicit TXMLDocument(std::unique_ptr<sv::TSvXMLDOMDocument> dom);
  ~TXMLDocument();
  TXMLDocument(const TXMLDocument&) = delete;
  TXMLDocument& operator=(const TXMLDocument&) = delete;

  // The tree itself, for the engine's own operations (signing, canonical form).
  sv::TSvXMLDOMDocument& DOMDocument() const { return *dom_; }

  const std::u16string& Encoding() const { return dom_->Encoding(); }
  void SetEncoding(const std::u16string& encoding) { dom_->SetEncoding(encoding); }
  const std::u16string& Version() const { return dom_->Version(); }
  void SetVersion(const std::u16string& version) { dom_->SetVersion(version); }

  // Binds the root element name, in that namespace, to a binding class and
  // returns the root: bound to that class when its name and namespace match,
  // a plain node otherwise. A document without a root gets one, carrying the
  // default-namespace declaration.
  std::shared_ptr<IXMLNode> GetDocBinding(const std::u16string& tagName, TXMLNodeFactory factory,
                                          const std::u16string& namespaceURI);
  // The root element through the root binding; none when there is no root.
  std::shared_ptr<IXMLNode> DocumentElement();

  // Writes the document to a temporary file beside the target and renames it
  // over the target; write and close errors raise and leave the target alone.
  void SaveToFile(const std::u16string& fileName);
  void SaveToFile(const std::string& fileNameUtf8);
  // The bytes SaveToFile writes, and the same as characters.
  std::string SaveToBytes();
  std::u16string XML();

private:
  friend class NodeRef;
  friend class TXMLNode;
  friend class TXMLNodeCollection;
  friend class TXMLNodeList;

  // The reference of an element: one already held, else a new one.
  NodeRefPtr RefFor(sv::TSvXMLDOMElement& element);
  void Register(sv::TSvXMLDOMElement& element, NodeRef& ref);
  void Unregister(sv::TSvXMLDOMElement& element, NodeRef& ref);
  // A new element named in the parent's namespace with the parent's prefix,
  // appended to the parent or inserted before `before`.
  sv::TSvXMLDOMElement& CreateChildElement(sv::TSvXMLDOMElement& parent, std::u16string_view localName,
                                           sv::TSvXMLDOMNode* before = nullptr);
  // Called before `top` and everything under it leave the tree: binding
  // objects of those elements move to a detached copy, so they stay usable
  // (and no longer touch the document).
  void PreserveBindings(sv::TSvXMLDOMElement& top);
  // The same for the element children of `element`, before its content is replaced.
  void PreserveChildBindings(sv::TSvXMLDOMElement& element);
  std::u16string Declaration() const;

  std::unique_ptr<sv::TSvXMLDOMDocument> dom_;
  std::unordered_multimap<const sv::TSvXMLDOMElement*, NodeRef*> refs_;
  std::u16string rootTag_;
  std::u16string rootNamespace_;
  TXMLNodeFactory rootFactory_ = nullptr;
};

// A new empty document whose declaration has this version and no encoding.
std::shared_ptr<TXMLDocument> NewXMLDocument(const std::u16string& version = u"1.0");
// Loads and parses a file; EDOMParseError when it is missing, unreadable, no
// well-formed XML or has no root element.
std::shared_ptr<TXMLDocument> LoadXMLDocument(const std::u16string& fileName);
// The same for a document already in memory.
std::shared_ptr<TXMLDocument> LoadXMLDocumentFromBytes(std::string_view bytes);

}  // namespace mdfe::xmlfw
