/*
 * Presents one node's children filtered by namespace URI and local name, walking the sibling chain
 * on demand instead of holding a copy. The last position found and the filtered count stay cached
 * until the document's mutation counter changes. Reading items 0, 1, 2 in turn therefore costs one
 * step each instead of starting again from the first child. A list can also own the node it views
 * and free it with itself.
 */
#include "xmlsig/xml/dom_node_list.h"

#include "xmlsig/xml/dom_document.h"

namespace sv {

TSvXMLDOMNodeList::TSvXMLDOMNodeList(TSvXMLDOMNode* node, std::u16string_view namespaceURI,
                                     std::u16string_view localName)
    : node_(node), namespaceURI_(namespaceURI), localName_(localName),
      all_(namespaceURI == u"*" && localName == u"*") {}

TSvXMLDOMNodeList::TSvXMLDOMNodeList(TSvOwnedNode node, std::u16string_view namespaceURI,
                                     std::u16string_view localName)
    : TSvXMLDOMNodeList(node.get(), namespaceURI, localName) {
  owned_ = std::move(node);
}

TSvXMLDOMNodeList::~TSvXMLDOMNodeList() = default;

bool TSvXMLDOMNodeList::Passes(const TSvXMLDOMNode& child) const {
  return (namespaceURI_ == u"*" || child.NamespaceURI() == namespaceURI_) &&
         (localName_ == u"*" || child.LocalName() == localName_);
}

bool TSvXMLDOMNodeList::CacheValid() const {
  const TSvXMLDOMDocument* doc = node_->OwnerDocument();
  // A node without an owner document is the document itself.
  if (doc == nullptr) doc = static_cast<const TSvXMLDOMDocument*>(node_);
  const std::uint64_t stamp = doc->Mutations();
  // The stamp starts at all ones, so a fresh cache misses on first use; any change to the document
  // clears position and count together.
  if (cache_.stamp != stamp) {
    cache_ = Cache{};
    cache_.stamp = stamp;
    return false;
  }
  return true;
}

std::size_t TSvXMLDOMNodeList::Count() const {
  if (node_ == nullptr) return 0;
  // With no filter, the node's own child count is the answer and no walk is needed.
  if (all_) return node_->ChildCount();
  if (CacheValid() && cache_.counted) return cache_.count;
  std::size_t n = 0;
  for (TSvXMLDOMNode* child = node_->FirstChild(); child != nullptr; child = child->NextSibling())
    if (Passes(*child)) ++n;
  cache_.count = n;
  cache_.counted = true;
  return n;
}

TSvXMLDOMNode* TSvXMLDOMNodeList::Item(std::size_t index) const {
  if (node_ == nullptr) return nullptr;
  std::size_t at = 0;
  TSvXMLDOMNode* child = node_->FirstChild();
  // The walk resumes from the remembered position when it lies at or before the index. For
  // example, after Item(5), Item(6) takes one step, while Item(2) starts again from the first
  // child.
  if (CacheValid() && cache_.node != nullptr && cache_.index <= index) {
    at = cache_.index;
    child = cache_.node;
  }
  for (; child != nullptr; child = child->NextSibling()) {
    if (!all_ && !Passes(*child)) continue;
    if (at == index) {
      cache_.index = index;
      cache_.node = child;
      return child;
    }
    ++at;
  }
  return nullptr;
}

}  // namespace sv
