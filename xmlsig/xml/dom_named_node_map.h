// An element's attributes, in order.
#pragma once

#include <memory>
#include <string_view>
#include <vector>

#include "xmlsig/xml/dom_attr.h"

namespace sv {

class TSvXMLDOMNamedNodeMap {
public:
  TSvXMLDOMNamedNodeMap(TSvXMLDOMDocument* document, TSvXMLDOMNode* ownerNode);
  ~TSvXMLDOMNamedNodeMap();
  TSvXMLDOMNamedNodeMap(const TSvXMLDOMNamedNodeMap&) = delete;
  TSvXMLDOMNamedNodeMap& operator=(const TSvXMLDOMNamedNodeMap&) = delete;

  std::size_t Count() const { return items_.size(); }
  TSvXMLDOMAttr* Item(std::size_t index) const { return index < items_.size() ? items_[index].get() : nullptr; }
  // Takes a free attribute of the map's document. An entry with the same local
  // name and the same (non-empty) namespace URI or the same prefix is replaced
  // in place and returned (its document owns it again); else the attribute is appended.
  TSvXMLDOMAttr* SetNamedItemNS(TSvXMLDOMAttr* attribute);
  // The first attribute whose qualified name is `name`, or none.
  TSvXMLDOMAttr* GetNamedItem(std::u16string_view name) const;
  TSvXMLDOMNode* OwnerNode() const { return owner_; }
  TSvXMLDOMDocument* OwnerDocument() const { return owner_ != nullptr ? owner_->OwnerDocument() : nullptr; }

  // The attribute at index, unlinked; later indexes move down.
  TSvNodePtr<TSvXMLDOMAttr> Detach(std::size_t index);
  void Append(TSvNodePtr<TSvXMLDOMAttr> attribute);
  void ReleaseAll(std::vector<TSvOwnedNode>& out);

private:
  TSvXMLDOMNode* owner_;
  std::vector<TSvNodePtr<TSvXMLDOMAttr>> items_;

  friend class TSvXMLParser;
};

}  // namespace sv
