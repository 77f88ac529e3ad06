/*
 * Keeps an element's attributes as a vector of owning pointers, and each attribute records its map
 * and its position in it. SetNamedItemNS moves a free attribute out of the document. It either
 * replaces a matching entry in that entry's slot or appends the attribute, and the replaced entry
 * goes back to the document. Detach removes one entry and renumbers the rest. ReleaseAll empties
 * the map into a list, which the destructor then destroys without recursion.
 */
#include "xmlsig/xml/dom_named_node_map.h"

#include "xmlsig/core/errors.h"
#include "xmlsig/xml/dom_document.h"

namespace sv {

TSvXMLDOMNamedNodeMap::TSvXMLDOMNamedNodeMap(TSvXMLDOMDocument* document, TSvXMLDOMNode* ownerNode)
    : owner_(ownerNode) {}

TSvXMLDOMNamedNodeMap::~TSvXMLDOMNamedNodeMap() {
  // The attributes are moved out first so that DestroyNodes can free each one, with whatever it
  // owns, iteratively.
  std::vector<TSvOwnedNode> pending;
  ReleaseAll(pending);
  DestroyNodes(std::move(pending));
}

TSvXMLDOMAttr* TSvXMLDOMNamedNodeMap::SetNamedItemNS(TSvXMLDOMAttr* attribute) {
  if (attribute == nullptr) return nullptr;
  if (attribute->OwnerDocument() != OwnerDocument()) throw EXMLDOMWrongDocument("NamedNodeMap.SetNamedItemNS");
  // An attribute that is already in a map or a tree, or is not among the document's free nodes, is
  // refused, so an attribute never has two owners.
  if (attribute->map_ != nullptr || attribute->ParentNode() != nullptr || !OwnerDocument()->IsFreeNode(attribute))
    throw EXMLDOMInUseAttribute("NamedNodeMap.SetNamedItemNS");
  // Ownership leaves the document before the search, so both the replacing and the appending path
  // hold an owning pointer.
  TSvOwnedNode taken = OwnerDocument()->TakeNode(attribute);
  TSvNodePtr<TSvXMLDOMAttr> owned(static_cast<TSvXMLDOMAttr*>(taken.release()));
  for (std::size_t i = 0; i < items_.size(); ++i) {
    TSvXMLDOMAttr& entry = *items_[i];
    if (entry.LocalName() != attribute->LocalName()) continue;
    // A match needs the same local name and either the same non-empty namespace URI or the same
    // prefix. For example, p:a in URI u is replaced by q:a in u, and by p:a in any URI. An empty
    // URI never matches by URI alone.
    const bool sameURI = !attribute->NamespaceURI().empty() && entry.NamespaceURI() == attribute->NamespaceURI();
    if (!sameURI && entry.Prefix() != attribute->Prefix()) continue;
    // The new attribute takes over the old slot's index, so the order of the others is kept.
    owned->index_ = static_cast<int>(i);
    owned->map_ = this;
    TSvNodePtr<TSvXMLDOMAttr> old = std::move(items_[i]);
    items_[i] = std::move(owned);
    old->map_ = nullptr;
    old->index_ = 0;
    return OwnerDocument()->AddFree(std::move(old));
  }
  Append(std::move(owned));
  return nullptr;
}

TSvXMLDOMAttr* TSvXMLDOMNamedNodeMap::GetNamedItem(std::u16string_view name) const {
  for (const auto& item : items_)
    if (item->NodeName() == name) return item.get();
  return nullptr;
}

TSvNodePtr<TSvXMLDOMAttr> TSvXMLDOMNamedNodeMap::Detach(std::size_t index) {
  TSvNodePtr<TSvXMLDOMAttr> item = std::move(items_[index]);
  items_.erase(items_.begin() + static_cast<std::ptrdiff_t>(index));
  // Every later entry moves down one place, so its stored index is rewritten. For example,
  // detaching index 1 of four entries renumbers entries 2 and 3 as 1 and 2.
  for (std::size_t i = index; i < items_.size(); ++i) items_[i]->index_ = static_cast<int>(i);
  item->map_ = nullptr;
  item->index_ = 0;
  return item;
}

void TSvXMLDOMNamedNodeMap::Append(TSvNodePtr<TSvXMLDOMAttr> attribute) {
  attribute->map_ = this;
  // The index is the count before the push: an empty map gives 0.
  attribute->index_ = static_cast<int>(items_.size());
  items_.push_back(std::move(attribute));
}

void TSvXMLDOMNamedNodeMap::ReleaseAll(std::vector<TSvOwnedNode>& out) {
  for (auto& item : items_) {
    item->map_ = nullptr;
    out.push_back(std::move(item));
  }
  items_.clear();
}

}  // namespace sv
