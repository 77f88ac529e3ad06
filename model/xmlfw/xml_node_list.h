// The child elements of a binding object, as its ChildNodes list.
#pragma once

#include <memory>

#include "model/xmlfw/xml_node.h"

namespace mdfe::xmlfw {

class TXMLNodeList : public IXMLNodeList {
public:
  explicit TXMLNodeList(std::shared_ptr<TXMLNode> owner) : owner_(std::move(owner)) {}

  int Count() override;
  std::shared_ptr<IXMLNode> Get(int index) override;
  std::shared_ptr<IXMLNode> FindNode(const std::u16string& name) override;
  std::shared_ptr<IXMLNode> GetNode(const std::u16string& name) override;

private:
  std::shared_ptr<IXMLNode> Wrap(sv::TSvXMLDOMElement& child);

  std::shared_ptr<TXMLNode> owner_;
};

}  // namespace mdfe::xmlfw
