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
  // A list that owns its node and frees it with itself.
  TSvXMLDOMNodeList(std::unique_ptr<TSvXMLDOMNode> node, std::u16string_view namespaceURI = u"*",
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

  TSvXMLDOMNode* node_;
  std::unique_ptr<TSvXMLDOMNode> owned_;
  std::u16string namespaceURI_;
  std::u16string localName_;
  bool all_;
};

}  // namespace sv
