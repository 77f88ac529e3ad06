/*
 * Keeps a flat, pre-order list of entries for a DOM tree, each with a caption, its parent's index,
 * the node and a depth. Add walks with an explicit stack and reaches children through sibling
 * links. A subtree fills a contiguous run whose depths exceed its root's, so SubtreeEnd finds its
 * end by depth alone and RemoveFirst cuts that run through Erase instead of rebuilding.
 */
#include "signing/mainform/xml_tree_index.h"

#include <utility>

#include "xmlsig/core/text.h"
#include "xmlsig/xml/dom.h"

namespace mdfe::signing {

namespace {

using sv::XmlNodeType;

std::u16string_view CaptionOf(const sv::TSvXMLDOMNode& node) {
  switch (node.NodeType()) {
    case XmlNodeType::Document: return u"#document";
    case XmlNodeType::EntityReference: return u"#entity reference";
    default: return node.NodeName();
  }
}

// Any character at or below U+0020, control characters included, counts as blank; an empty string
// is blank.
bool IsBlank(std::u16string_view text) {
  for (const char16_t c : text)
    if (c > u' ') return false;
  return true;
}

// Whether a child node gets an entry of its own.
bool Listed(const sv::TSvXMLDOMNode& node) {
  switch (node.NodeType()) {
    case XmlNodeType::Element:
    case XmlNodeType::Attribute:
    case XmlNodeType::EntityReference: return true;
    case XmlNodeType::Text:
    case XmlNodeType::Comment:
    case XmlNodeType::CDATASection: return !IsBlank(node.RawValue());
    default: return false;
  }
}

}  // namespace

int XmlTreeIndex::Add(int parent, sv::TSvXMLDOMNode* node) {
  // An out-of-range parent becomes -1, so the new entry is a root of depth 0.
  if (parent < -1 || parent >= Count()) parent = -1;
  // Each pending node with the entry it goes under. Children are pushed in
  // reverse so that they come off in document order.
  std::vector<std::pair<int, sv::TSvXMLDOMNode*>> pending{{parent, node}};
  int first = -1;
  while (!pending.empty()) {
    auto [under, current] = pending.back();
    pending.pop_back();
    const int depth = under < 0 ? 0 : entries_[static_cast<std::size_t>(under)].depth + 1;
    entries_.push_back({CaptionOf(*current), under, current, depth});
    const int index = Count() - 1;
    if (first < 0) first = index;
    if (current->NodeType() == XmlNodeType::Attribute) continue;  // its value is no entry
    if (sv::TSvXMLDOMElement* element = current->AsElement()) {
      const sv::TSvXMLDOMNamedNodeMap& attributes = element->AttributeMap();
      // Attributes are appended right after their element, before any pending child is popped,
      // which puts them ahead of its children.
      for (std::size_t i = 0; i < attributes.Count(); ++i) {
        sv::TSvXMLDOMAttr* attribute = attributes.Item(i);
        entries_.push_back({CaptionOf(*attribute), index, attribute, depth + 1});
      }
    }
    // Walking back from the last child pushes children a, b, c as c, b, a, so a is popped first.
    for (sv::TSvXMLDOMNode* child = current->LastChild(); child != nullptr; child = child->PreviousSibling())
      if (Listed(*child)) pending.emplace_back(index, child);
  }
  return first;
}

void XmlTreeIndex::Rebuild(sv::TSvXMLDOMNode* root) {
  Clear();
  if (root) Add(-1, root);
}

int XmlTreeIndex::Find(std::u16string_view name, int start) const {
  for (int i = start < 0 ? 0 : start; i < Count(); ++i)
    if (sv::SameTextAscii((*this)[i].caption, name)) return i;
  return 0;
}

int XmlTreeIndex::SubtreeEnd(int index) const {
  if (index < 0 || index >= Count()) return Count();
  const int depth = (*this)[index].depth;
  int end = index + 1;
  while (end < Count() && (*this)[end].depth > depth) ++end;
  return end;
}

int XmlTreeIndex::IndexOf(const sv::TSvXMLDOMNode* node) const {
  for (int i = 0; i < Count(); ++i)
    if ((*this)[i].node == node) return i;
  return -1;
}

void XmlTreeIndex::Erase(int begin, int end) {
  const int removed = end - begin;
  entries_.erase(entries_.begin() + begin, entries_.begin() + end);
  // Parents before begin keep their index and those at or past end move down: erasing [5, 8) turns
  // parent 9 into 6; no kept entry has a parent inside a whole erased subtree.
  for (auto it = entries_.begin() + begin; it != entries_.end(); ++it)
    if (it->parent >= end) it->parent -= removed;
}

bool XmlTreeIndex::RemoveFirst(std::u16string_view name, int first, int last) {
  if (last > Count()) last = Count();
  for (int i = first < 0 ? 0 : first; i < last; ++i) {
    const TreeEntry& entry = (*this)[i];
    if (entry.caption != name || !entry.node) continue;
    sv::TSvXMLDOMNode* node = entry.node;
    // Removing a node takes its entries out and changes no other entry, so
    // the index is cut instead of being built again.
    switch (node->NodeType()) {
      case XmlNodeType::Element:
      case XmlNodeType::Text:
        if (sv::TSvXMLDOMNode* parent = node->ParentNode()) {
          // Erase runs first, while SubtreeEnd still reads an index that matches the tree; node
          // was copied out because Erase invalidates entry.
          Erase(i, SubtreeEnd(i));
          parent->RemoveChild(node);  // destroys it
        }
        break;
      case XmlNodeType::Attribute:
        if (entry.parent >= 0) {
          if (sv::TSvXMLDOMElement* owner = (*this)[entry.parent].node->AsElement()) {
            auto* attribute = static_cast<sv::TSvXMLDOMAttr*>(node);
            if (owner->RemoveAttributeNode(attribute)) {
              Erase(i, i + 1);
              owner->OwnerDocument()->ReleaseNode(attribute);
            }
          }
        }
        break;
      default: break;  // comments, CDATA and references stay where they are
    }
    // Also reached when the kind stays, or when an element or text has no parent.
    return true;
  }
  return false;
}

}  // namespace mdfe::signing
