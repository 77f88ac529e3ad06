/*
 * Keeps the list of item elements under one host element. An item is an element child of the host
 * whose local name equals the item tag and whose namespace is the host's namespace. ItemAt finds
 * the element at an item index and keeps a cursor, so a caller reading items 0, 1, 2 in turn does
 * not rescan from the start each time. List, Delete and Remove all go through ItemAt, while Count
 * and Clear walk the children themselves. AddItem creates the host element if needed and then
 * inserts the new item. Each result is wrapped through the document's node ref, with the item
 * factory or as a plain node.
 */
#include "model/xmlfw/xml_node_collection.h"

#include <vector>

#include "model/xmlfw/xml_document.h"
#include "model/xmlfw/xml_errors.h"

namespace mdfe::xmlfw {

TXMLNodeCollection::TXMLNodeCollection(NodeRefPtr ref, const BindingClassInfo* info)
    : TXMLNode(std::move(ref), info) {
  // Without info the tag stays empty until SetItemTag is called, so Count gives 0, ItemAt gives
  // none and AddItem raises.
  if (info != nullptr) {
    itemTag_ = info->ItemTag();
    itemFactory_ = info->ItemFactory();
  }
}

TXMLNodeCollection::~TXMLNodeCollection() = default;

bool TXMLNodeCollection::IsItem(const sv::TSvXMLDOMNode& node, const sv::TSvXMLDOMElement& host) const {
  // A child with the item's local name in another namespace is not an item.
  return node.IsElement() && node.LocalName() == itemTag_ && node.NamespaceURI() == host.NamespaceURI();
}

sv::TSvXMLDOMElement* TXMLNodeCollection::ItemAt(int index) {
  sv::TSvXMLDOMElement* host = ref_->Resolve();
  if (host == nullptr || index < 0 || itemTag_.empty()) return nullptr;
  // Any change to the document changes this stamp, and a changed stamp makes the cursor stale.
  const std::uint64_t stamp = host->OwnerDocument()->Mutations();
  int at = 0;
  sv::TSvXMLDOMNode* node = host->FirstChild();
  // The cursor is reused only on the same host and stamp and when it is not past the index asked
  // for. With the cursor at item 3, asking for 5 counts 3, 4, 5 from the cached node. Asking for 2
  // rescans from the first child.
  if (cursor_.host == host && cursor_.stamp == stamp && cursor_.item != nullptr && cursor_.index <= index) {
    at = cursor_.index;
    node = cursor_.item;
  }
  for (; node != nullptr; node = node->NextSibling()) {
    if (!IsItem(*node, *host)) continue;
    if (at == index) {
      // Remembers this item so that the next call with a higher index can resume from here.
      cursor_ = Cursor{host, stamp, index, node->AsElement()};
      return cursor_.item;
    }
    ++at;
  }
  return nullptr;
}

int TXMLNodeCollection::Count() {
  sv::TSvXMLDOMElement* host = ref_->Resolve();
  if (host == nullptr || itemTag_.empty()) return 0;
  int count = 0;
  for (sv::TSvXMLDOMNode* node = host->FirstChild(); node != nullptr; node = node->NextSibling())
    if (IsItem(*node, *host)) ++count;
  return count;
}

std::shared_ptr<IXMLNode> TXMLNodeCollection::List(int index) {
  sv::TSvXMLDOMElement* item = ItemAt(index);
  // An index below 0, past the last item, or on an unresolved host all raise the same error.
  if (item == nullptr) throw EListError::OutOfBounds(index);
  return ref_->Document().RefFor(*item)->Wrap(ClassOrPlainNode(itemFactory_));
}

std::shared_ptr<IXMLNode> TXMLNodeCollection::AddItem(int index) {
  if (itemTag_.empty()) throw EXMLDocError("ItemTag property is not initialized");
  // -1 means append, and any lower value is refused.
  if (index < -1) throw EListError::OutOfBounds(index);
  sv::TSvXMLDOMElement& host = ref_->Materialize();
  sv::TSvXMLDOMNode* before = nullptr;
  if (index >= 0) {
    sv::TSvXMLDOMNode* node = host.FirstChild();
    // Counts every child node, not only items. With children [text, item, item], index 2 inserts
    // before the second item. Index 5 runs off the end and appends.
    for (int at = 0; node != nullptr && at < index; ++at) node = node->NextSibling();
    before = node;  // none past the end: the item is appended
  }
  sv::TSvXMLDOMElement& item = ref_->Document().CreateChildElement(host, itemTag_, before);
  return ref_->Document().RefFor(item)->Wrap(ClassOrPlainNode(itemFactory_));
}

void TXMLNodeCollection::Delete(int index) {
  sv::TSvXMLDOMElement* item = ItemAt(index);
  if (item == nullptr) throw EListError::OutOfBounds(index);
  ref_->Document().PreserveBindings(*item);
  item->ParentNode()->RemoveChild(item);
}

int TXMLNodeCollection::Remove(const std::shared_ptr<IXMLNode>& node) {
  if (node == nullptr) return -1;
  const sv::TSvXMLDOMElement* target = node->DOMElement();
  // Walks the items through ItemAt, so the cursor keeps this scan linear. A wrapper with no DOM
  // element is never found and gives -1.
  for (int index = 0; target != nullptr; ++index) {
    sv::TSvXMLDOMElement* item = ItemAt(index);
    if (item == nullptr) break;
    if (item == target) {
      Delete(index);
      return index;
    }
  }
  return -1;
}

void TXMLNodeCollection::Clear() {
  sv::TSvXMLDOMElement* host = ref_->Resolve();
  if (host == nullptr || itemTag_.empty()) return;
  // Items are collected first because removing a node while stepping through NextSibling would
  // lose the walk's position.
  std::vector<sv::TSvXMLDOMElement*> items;
  for (sv::TSvXMLDOMNode* node = host->FirstChild(); node != nullptr; node = node->NextSibling())
    if (IsItem(*node, *host)) items.push_back(node->AsElement());
  for (sv::TSvXMLDOMElement* item : items) {
    ref_->Document().PreserveBindings(*item);
    host->RemoveChild(item);
  }
}

}  // namespace mdfe::xmlfw
