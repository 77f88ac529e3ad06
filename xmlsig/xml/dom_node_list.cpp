#include "xmlsig/xml/dom_node_list.h"

namespace sv {

TSvXMLDOMNodeList::TSvXMLDOMNodeList(TSvXMLDOMNode* node, std::u16string_view namespaceURI,
                                     std::u16string_view localName)
    : node_(node), namespaceURI_(namespaceURI), localName_(localName),
      all_(namespaceURI == u"*" && localName == u"*") {}

TSvXMLDOMNodeList::TSvXMLDOMNodeList(std::unique_ptr<TSvXMLDOMNode> node, std::u16string_view namespaceURI,
                                     std::u16string_view localName)
    : TSvXMLDOMNodeList(node.get(), namespaceURI, localName) {
  owned_ = std::move(node);
}

TSvXMLDOMNodeList::~TSvXMLDOMNodeList() = default;

bool TSvXMLDOMNodeList::Passes(const TSvXMLDOMNode& child) const {
  return (namespaceURI_ == u"*" || child.NamespaceURI() == namespaceURI_) &&
         (localName_ == u"*" || child.LocalName() == localName_);
}

std::size_t TSvXMLDOMNodeList::Count() const {
  if (node_ == nullptr) return 0;
  if (all_) return node_->ChildCount();
  std::size_t n = 0;
  for (std::size_t i = 0; i < node_->ChildCount(); ++i)
    if (Passes(*node_->ChildAt(i))) ++n;
  return n;
}

TSvXMLDOMNode* TSvXMLDOMNodeList::Item(std::size_t index) const {
  if (node_ == nullptr) return nullptr;
  if (all_) return node_->ChildAt(index);
  for (std::size_t i = 0; i < node_->ChildCount(); ++i) {
    TSvXMLDOMNode* child = node_->ChildAt(i);
    if (Passes(*child) && index-- == 0) return child;
  }
  return nullptr;
}

}  // namespace sv
