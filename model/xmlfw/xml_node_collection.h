// Collections of repeated child elements.
//
// A list object (the list of a repeated child) is hosted on its parent's
// element and shares it with the parent's binding object; an element
// collection (an element whose children are the repeats of one element) is
// hosted on its own element. Either way the items are the host's child
// elements with the item name in the host's namespace, in document order.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "model/xmlfw/xml_node.h"

namespace mdfe::xmlfw {

class IXMLNodeCollection : public virtual IXMLNode {
public:
  virtual int Count() = 0;
  virtual std::shared_ptr<IXMLNode> Nodes(int index) = 0;  // "List index out of bounds (%d)"
  virtual void Delete(int index) = 0;
  // Removes the item and returns its former index; -1 when it is no item here.
  virtual int Remove(const std::shared_ptr<IXMLNode>& node) = 0;
  virtual void Clear() = 0;
};

class TXMLNodeCollection : public TXMLNode, public virtual IXMLNodeCollection {
public:
  explicit TXMLNodeCollection(NodeRefPtr ref, const BindingClassInfo* info = nullptr);
  ~TXMLNodeCollection() override;

  int Count() override;
  std::shared_ptr<IXMLNode> Nodes(int index) override { return List(index); }
  void Delete(int index) override;
  int Remove(const std::shared_ptr<IXMLNode>& node) override;
  void Clear() override;

  void SetItemTag(std::u16string_view itemTag) { itemTag_ = itemTag; }
  void SetItemFactory(TXMLNodeFactory factory) { itemFactory_ = factory; }

protected:
  // A new item element. Index -1 appends it after the host's last child;
  // another index inserts it before the host's child node at that position
  // (every child node counts, not only items), or appends it when the index
  // is at or past the end. "ItemTag property is not initialized" without an
  // item name.
  std::shared_ptr<IXMLNode> AddItem(int index);
  // The item at the index.
  std::shared_ptr<IXMLNode> List(int index);

private:
  sv::TSvXMLDOMElement* ItemAt(int index);
  bool IsItem(const sv::TSvXMLDOMNode& node, const sv::TSvXMLDOMElement& host) const;

  std::u16string itemTag_;
  TXMLNodeFactory itemFactory_ = nullptr;
  // Stepping through the items in order stays linear: the last position
  // found is kept until the tree's structure changes.
  struct Cursor {
    const sv::TSvXMLDOMElement* host = nullptr;
    std::uint64_t stamp = 0;
    int index = -1;
    sv::TSvXMLDOMElement* item = nullptr;
  };
  Cursor cursor_;
};

}  // namespace mdfe::xmlfw
