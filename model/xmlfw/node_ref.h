// The element behind binding objects.
//
// A reference is bound to an element of its document, or pending: a lookup
// that found no child element hands out a pending reference that knows its
// parent and its name. Reading through it finds nothing and changes nothing;
// the first write into it (or into anything below it) creates the element and
// every pending ancestor, each appended as the last child of its parent. So a
// program that only reads leaves its document as it was, and a builder's
// elements land in the order it first wrote them.
//
// Every reference keeps its document alive, so no binding object can outlive
// the tree it points into.
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "model/xmlfw/class_info.h"
#include "xmlsig/xml/dom.h"

namespace mdfe::xmlfw {

class TXMLDocument;

class NodeRef : public std::enable_shared_from_this<NodeRef> {
public:
  NodeRef(std::shared_ptr<TXMLDocument> document, sv::TSvXMLDOMElement& element);
  NodeRef(std::shared_ptr<TXMLDocument> document, NodeRefPtr parent, std::u16string_view localName);
  ~NodeRef();
  NodeRef(const NodeRef&) = delete;
  NodeRef& operator=(const NodeRef&) = delete;

  TXMLDocument& Document() const { return *document_; }
  const std::shared_ptr<TXMLDocument>& DocumentPtr() const { return document_; }

  // The element, once it exists (a pending reference finds one that was
  // created by other means); none while it does not.
  sv::TSvXMLDOMElement* Resolve();
  // The element, created with its pending ancestors when missing.
  sv::TSvXMLDOMElement& Materialize();

  std::u16string LocalName();
  std::u16string Prefix();
  std::u16string NamespaceURI();
  std::u16string NodeName();

  // The first child element with this local name in this element's namespace.
  sv::TSvXMLDOMElement* FindChild(std::u16string_view localName);
  // That child's reference, pending when there is none.
  NodeRefPtr Child(std::u16string_view localName);
  // The parent element's reference; none for the root and for a detached copy.
  NodeRefPtr Parent();

  // The binding object made by `factory` for this element; the same object
  // while someone holds it. A null factory takes the object held now, else a
  // plain node.
  std::shared_ptr<IXMLNode> Wrap(TXMLNodeFactory factory);

private:
  friend class TXMLDocument;
  void Bind(sv::TSvXMLDOMElement& element);

  std::shared_ptr<TXMLDocument> document_;
  sv::TSvXMLDOMElement* element_ = nullptr;
  // While pending: the parent and the names the element will be created with.
  NodeRefPtr parent_;
  std::u16string localName_;
  std::u16string namespaceURI_;
  std::u16string prefix_;
  // Pending references handed out for children, so that two lookups of the
  // same missing child share one.
  std::vector<std::pair<std::u16string, std::weak_ptr<NodeRef>>> pendingChildren_;
  std::weak_ptr<IXMLNode> wrapper_;
  TXMLNodeFactory wrapperFactory_ = nullptr;
};

}  // namespace mdfe::xmlfw
