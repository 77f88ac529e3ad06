/*
 * Implements the binding node on top of its NodeRef. Reads go through Resolve, which yields null
 * while the element does not exist, so a missing element reads as empty. Writes go through
 * Materialize, which yields an element and creates it when missing. Child classes are searched
 * first in the object's own registrations, newest first, then in its class info. Lists are made
 * once per item tag and cached in lists_. Writes that replace content first call
 * PreserveChildBindings, so binding objects of the removed children stay usable.
 */
#include "model/xmlfw/xml_node.h"

#include "model/fields/integer_text.h"
#include "model/xmlfw/xml_document.h"
#include "model/xmlfw/xml_node_collection.h"
#include "model/xmlfw/xml_node_list.h"

namespace mdfe::xmlfw {

TXMLNode::TXMLNode(NodeRefPtr ref, const BindingClassInfo* info) : ref_(std::move(ref)), info_(info) {}

TXMLNode::~TXMLNode() = default;

// ---------------------------------------------------------------------------
// The node's own element.

std::u16string TXMLNode::Text() {
  sv::TSvXMLDOMElement* el = ref_->Resolve();
  return el != nullptr ? el->GetText() : std::u16string();
}

void TXMLNode::SetText(const std::u16string& text) {
  sv::TSvXMLDOMElement& el = ref_->Materialize();
  // SetText replaces the element's content, so any wrapped child elements are moved to a detached
  // copy first.
  ref_->Document().PreserveChildBindings(el);
  el.SetText(text);
}

std::u16string TXMLNode::GetAttribute(const std::u16string& name) { return AttributeText(name); }

void TXMLNode::SetAttribute(const std::u16string& name, const std::u16string& value) {
  SetAttributeText(name, value);
}

void TXMLNode::RemoveAttribute(const std::u16string& name) {
  // On a missing element this does nothing and creates nothing.
  if (sv::TSvXMLDOMElement* el = ref_->Resolve()) el->RemoveAttribute(name);
}

bool TXMLNode::HasAttribute(const std::u16string& name) {
  sv::TSvXMLDOMElement* el = ref_->Resolve();
  return el != nullptr && el->HasAttribute(name);
}

std::shared_ptr<IXMLNodeList> TXMLNode::ChildNodes() { return std::make_shared<TXMLNodeList>(shared_from_this()); }

std::shared_ptr<IXMLNode> TXMLNode::ParentNode() {
  NodeRefPtr parent = ref_->Parent();
  return parent != nullptr ? parent->Wrap(nullptr) : nullptr;
}

std::u16string TXMLNode::XML() {
  sv::TSvXMLDOMElement* el = ref_->Resolve();
  return el != nullptr ? el->GetXML(sv::xcmNone) : std::u16string();
}

// ---------------------------------------------------------------------------
// Child classes and lists.

void TXMLNode::RegisterChildNode(const std::u16string& name, TXMLNodeFactory factory) {
  // Registrations are appended, so one name may appear more than once; ChildClass searches from
  // the back, so the latest registration wins.
  registered_.emplace_back(name, factory);
}

TXMLNodeFactory TXMLNode::ChildClass(std::u16string_view name) const {
  for (auto it = registered_.rbegin(); it != registered_.rend(); ++it)
    if (it->first == name) return it->second;
  return info_ != nullptr ? info_->ChildClass(name) : nullptr;
}

std::shared_ptr<TXMLNodeCollection> TXMLNode::CreateCollection(TXMLCollectionFactory list, TXMLNodeFactory item,
                                                               std::u16string_view itemTag) {
  // The list factory receives this node's reference, so the collection is hosted on this same
  // element.
  std::shared_ptr<TXMLNodeCollection> made = list(ref_);
  made->SetItemTag(itemTag);
  made->SetItemFactory(item);
  return made;
}

std::shared_ptr<TXMLNodeCollection> TXMLNode::Collection(std::u16string_view itemTag) {
  // Repeated calls for one tag return the same cached collection.
  for (const auto& [tag, list] : lists_)
    if (tag == itemTag) return list;
  const ListSpec* listInfo = info_ != nullptr ? info_->List(itemTag) : nullptr;
  if (listInfo == nullptr) throw EXMLDocError("No list of " + sv::U16ToUtf8(itemTag) + " in " + sv::U16ToUtf8(LocalName()));
  std::shared_ptr<TXMLNodeCollection> made = CreateCollection(listInfo->list, listInfo->item, listInfo->itemTag);
  // The cache key views the spec's itemTag rather than the caller's argument, whose text may not
  // outlive this call.
  lists_.emplace_back(listInfo->itemTag, made);
  return made;
}

// ---------------------------------------------------------------------------
// Accessor kinds.

std::u16string TXMLNode::ChildText(std::u16string_view name) {
  sv::TSvXMLDOMElement* child = ref_->FindChild(name);
  return child != nullptr ? child->GetText() : std::u16string();
}

void TXMLNode::SetChildText(std::u16string_view name, const std::u16string& value) {
  sv::TSvXMLDOMElement& el = ref_->Materialize();
  TXMLDocument& document = ref_->Document();
  // Only a child in this element's namespace matches. A same-named child in another namespace is
  // ignored, and a new child is created instead.
  sv::TSvXMLDOMElement* child = el.FindChildElement(name, el.NamespaceURI());
  if (child == nullptr) {
    child = &document.CreateChildElement(el, name);
  } else {
    // Replacing the text removes this child's own element children, so their bindings are
    // preserved first.
    document.PreserveChildBindings(*child);
  }
  child->SetText(value);
}

// A missing child reads as "", which StrToInt rejects; the field walk's read mode catches
// sv::EConvertError for exactly that case.
int TXMLNode::ChildInteger(std::u16string_view name) { return model::StrToInt(ChildText(name)); }

void TXMLNode::SetChildInteger(std::u16string_view name, int value) {
  SetChildText(name, sv::AsciiToU16(std::to_string(value)));
}

std::u16string TXMLNode::AttributeText(std::u16string_view name) {
  sv::TSvXMLDOMElement* el = ref_->Resolve();
  return el != nullptr ? el->GetAttribute(name) : std::u16string();
}

void TXMLNode::SetAttributeText(std::u16string_view name, const std::u16string& value) {
  // Setting an attribute on an element that does not exist yet creates the element first.
  ref_->Materialize().SetAttribute(name, value);
}

std::shared_ptr<IXMLNode> TXMLNode::ChildNode(std::u16string_view name) {
  TXMLNodeFactory factory = ChildClass(name);
  // A name with no registered class still yields a node, wrapped as a plain TXMLNode.
  return ref_->Child(name)->Wrap(ClassOrPlainNode(factory));
}

}  // namespace mdfe::xmlfw
