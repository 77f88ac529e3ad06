// The children of one node seen through a namespace-URI and a local-name
// filter ("*" in either matches everything).
#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "xmlsig/xml/dom_node.h"

namespace sv {

class TSvXMLDOMNodeList {
public:
  TSvXMLDOMNodeList(TSvXMLDOMNode* node, std::u16string_view namespaceURI = u"*",
                    std::u16string_view localName = u"*");
  // A list that owns its node and frees it with itself (before the node's document goes).
  TSvXMLDOMNodeList(TSvOwnedNode node, std::u16string_view namespaceURI = u"*",
                    std::u16string_view localName = u"*");
  ~TSvXMLDOMNodeList();
  TSvXMLDOMNodeList(const TSvXMLDOMNodeList&) = delete;
  TSvXMLDOMNodeList& operator=(const TSvXMLDOMNodeList&) = delete;

  std::size_t Count() const;
  TSvXMLDOMNode* Item(std::size_t index) const;  // none past the end
  TSvXMLDOMNode* Node() const { return node_; }
  bool OwnsNode() const { return owned_ != nullptr; }

private:
  bool Passes(const TSvXMLDOMNode& child) const;

  // Sequential access stays linear: the last position found is remembered
  // until the document's structure changes.
  struct Cache {
    std::uint64_t stamp = ~std::uint64_t{0};
    std::size_t index = 0;
    TSvXMLDOMNode* node = nullptr;
    std::size_t count = 0;
    bool counted = false;
  };
  bool CacheValid() const;

  TSvXMLDOMNode* node_;
  TSvOwnedNode owned_;
  mutable Cache cache_;
  std::u16string namespaceURI_;
  std::u16string localName_;
  bool all_;
};

}  // namespace sv
