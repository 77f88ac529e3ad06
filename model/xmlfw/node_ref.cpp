/*
 * Ties binding objects to DOM elements: a reference is either bound to an element, and then
 * registered with its document so that RefFor can return it, or pending, holding a parent and the
 * names to create the element with. Bind keeps the document's registry in step and clears the
 * pending data. Resolve binds pending references whose elements have appeared since, Materialize
 * creates the ones still missing from the top down, and Child hands out one shared pending
 * reference per missing name. Wrap keeps at most one binding object per reference while callers
 * hold it.
 */
#include "model/xmlfw/node_ref.h"

#include <algorithm>

#include "model/xmlfw/xml_document.h"
#include "model/xmlfw/xml_node.h"

namespace mdfe::xmlfw {

NodeRef::NodeRef(std::shared_ptr<TXMLDocument> document, sv::TSvXMLDOMElement& element)
    : document_(std::move(document)) {
  Bind(element);
}

// The namespace and prefix come from the parent, so a created child lands in its parent's
// namespace; this reads parent_ after it was moved in, which holds because parent_ is declared
// before namespaceURI_ and prefix_.
NodeRef::NodeRef(std::shared_ptr<TXMLDocument> document, NodeRefPtr parent,
                         std::u16string_view localName)
    : document_(std::move(document)),
      parent_(std::move(parent)),
      localName_(localName),
      namespaceURI_(parent_->NamespaceURI()),
      prefix_(parent_->Prefix()) {}

// Unregistering here keeps the document from holding a reference that no longer exists.
NodeRef::~NodeRef() {
  if (element_ != nullptr) document_->Unregister(*element_, *this);
}

// A bound reference reads its names from the element, so the pending data is cleared, and dropping
// parent_ releases the pending ancestors it kept alive.
void NodeRef::Bind(sv::TSvXMLDOMElement& element) {
  if (element_ != nullptr) document_->Unregister(*element_, *this);
  element_ = &element;
  document_->Register(element, *this);
  parent_.reset();
  localName_.clear();
  namespaceURI_.clear();
  prefix_.clear();
}

// The chain runs from this reference up to, but not including, the first bound ancestor; binding
// then goes top-down, because each lookup needs the element just bound above it. Example: bound a,
// pending b under a, pending c under b; if b now exists but c does not, b is bound, c stays
// pending, and null is returned.
sv::TSvXMLDOMElement* NodeRef::Resolve() {
  if (element_ != nullptr) return element_;
  // Bind, from the top, every pending reference whose element now exists.
  std::vector<NodeRef*> chain;
  for (NodeRef* r = this; r->element_ == nullptr; r = r->parent_.get()) chain.push_back(r);
  for (auto it = chain.rbegin(); it != chain.rend(); ++it) {
    NodeRef& ref = **it;
    sv::TSvXMLDOMElement* parent = ref.parent_->element_;
    // The lookup uses the parent element's own namespace, not the namespace stored in the pending
    // reference.
    sv::TSvXMLDOMElement* found = parent->FindChildElement(ref.localName_, parent->NamespaceURI());
    if (found == nullptr) return nullptr;
    ref.Bind(*found);
  }
  return element_;
}

// Resolve runs first so that elements that already exist are reused; only the part of the chain
// still missing is created, each element appended under the one bound just before it.
sv::TSvXMLDOMElement& NodeRef::Materialize() {
  if (Resolve() != nullptr) return *element_;
  std::vector<NodeRef*> chain;
  for (NodeRef* r = this; r->element_ == nullptr; r = r->parent_.get()) chain.push_back(r);
  for (auto it = chain.rbegin(); it != chain.rend(); ++it) {
    NodeRef& ref = **it;
    ref.Bind(document_->CreateChildElement(*ref.parent_->element_, ref.localName_));
  }
  return *element_;
}

std::u16string NodeRef::LocalName() {
  sv::TSvXMLDOMElement* el = Resolve();
  return el != nullptr ? el->LocalName() : localName_;
}

std::u16string NodeRef::Prefix() {
  sv::TSvXMLDOMElement* el = Resolve();
  return el != nullptr ? el->Prefix() : prefix_;
}

std::u16string NodeRef::NamespaceURI() {
  sv::TSvXMLDOMElement* el = Resolve();
  return el != nullptr ? el->NamespaceURI() : namespaceURI_;
}

// A pending reference builds prefix:localName itself, or the bare local name when it has no
// prefix.
std::u16string NodeRef::NodeName() {
  sv::TSvXMLDOMElement* el = Resolve();
  if (el != nullptr) return el->NodeName();
  return prefix_.empty() ? localName_ : prefix_ + u":" + localName_;
}

sv::TSvXMLDOMElement* NodeRef::FindChild(std::u16string_view localName) {
  sv::TSvXMLDOMElement* el = Resolve();
  return el != nullptr ? el->FindChildElement(localName, el->NamespaceURI()) : nullptr;
}

// Expired entries are pruned first, and a live entry is reused only while it is still unbound, so
// two lookups of the same missing child share one reference. The list keeps weak pointers, so the
// parent does not keep pending children alive.
NodeRefPtr NodeRef::Child(std::u16string_view localName) {
  if (sv::TSvXMLDOMElement* child = FindChild(localName)) return document_->RefFor(*child);
  std::erase_if(pendingChildren_, [](const auto& entry) { return entry.second.expired(); });
  for (const auto& [name, weak] : pendingChildren_) {
    if (name != localName) continue;
    if (NodeRefPtr pending = weak.lock(); pending != nullptr && pending->element_ == nullptr) return pending;
  }
  auto pending = std::make_shared<NodeRef>(document_, shared_from_this(), localName);
  pendingChildren_.emplace_back(std::u16string(localName), pending);
  return pending;
}

// A pending reference reports the parent it was created under; a bound root has no parent element
// and gets none.
NodeRefPtr NodeRef::Parent() {
  if (Resolve() == nullptr) return parent_;
  sv::TSvXMLDOMElement* parent = element_->ParentElement();
  return parent != nullptr ? document_->RefFor(*parent) : nullptr;
}

// The held object is returned when the factory is null or matches the one that made it; any other
// factory makes a new object, which replaces the cached one.
std::shared_ptr<IXMLNode> NodeRef::Wrap(TXMLNodeFactory factory) {
  std::shared_ptr<IXMLNode> held = wrapper_.lock();
  if (held != nullptr && (factory == nullptr || factory == wrapperFactory_)) return held;
  factory = ClassOrPlainNode(factory);
  std::shared_ptr<IXMLNode> made = factory(shared_from_this());
  wrapper_ = made;
  wrapperFactory_ = factory;
  return made;
}

}  // namespace mdfe::xmlfw
