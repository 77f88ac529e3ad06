// What a binding class knows about its element type: which child elements are
// wrapped in which binding class, which repeated children have a list, and,
// for an element collection, the name and class of its items. One table per
// class, built once from the unit's declarations.
#pragma once

#include <memory>
#include <string_view>
#include <vector>

#include "model/xmlfw/xml_errors.h"

namespace mdfe::xmlfw {

class IXMLNode;
class TXMLNodeCollection;
class NodeRef;
using NodeRefPtr = std::shared_ptr<NodeRef>;

// Makes the binding object of one element (the "class" of a registration).
using TXMLNodeFactory = std::shared_ptr<IXMLNode> (*)(NodeRefPtr);
// Makes a list object hosted on an element.
using TXMLCollectionFactory = std::shared_ptr<TXMLNodeCollection> (*)(NodeRefPtr);

template <class T>
std::shared_ptr<IXMLNode> Create(NodeRefPtr ref) {
  return std::make_shared<T>(std::move(ref));
}

template <class T>
std::shared_ptr<TXMLNodeCollection> CreateList(NodeRefPtr ref) {
  return std::make_shared<T>(std::move(ref));
}

// The interface conversion of a binding object; a null object stays null.
template <class I, class From>
std::shared_ptr<I> As(const std::shared_ptr<From>& node) {
  if (node == nullptr) return nullptr;
  std::shared_ptr<I> converted = std::dynamic_pointer_cast<I>(node);
  if (converted == nullptr) throw EIntfCastError();
  return converted;
}

struct ChildClassEntry {
  std::u16string_view name;
  TXMLNodeFactory factory;
};

struct ListSpec {
  std::u16string_view itemTag;
  TXMLCollectionFactory list;
  TXMLNodeFactory item;  // none: the items are plain nodes (string lists)
};

class BindingClassInfo {
public:
  void RegisterChild(std::u16string_view name, TXMLNodeFactory factory) { children_.push_back({name, factory}); }
  void RegisterList(std::u16string_view itemTag, TXMLCollectionFactory list, TXMLNodeFactory item) {
    lists_.push_back({itemTag, list, item});
  }
  // Element collections: the items are the children of this name.
  void SetItems(std::u16string_view itemTag, TXMLNodeFactory item) {
    itemTag_ = itemTag;
    itemFactory_ = item;
  }

  // The class registered for a child element name, or none.
  TXMLNodeFactory ChildClass(std::u16string_view name) const {
    for (const ChildClassEntry& c : children_)
      if (c.name == name) return c.factory;
    return nullptr;
  }
  const ListSpec* List(std::u16string_view itemTag) const {
    for (const ListSpec& l : lists_)
      if (l.itemTag == itemTag) return &l;
    return nullptr;
  }
  std::u16string_view ItemTag() const { return itemTag_; }
  TXMLNodeFactory ItemFactory() const { return itemFactory_; }

private:
  std::vector<ChildClassEntry> children_;
  std::vector<ListSpec> lists_;
  std::u16string_view itemTag_;
  TXMLNodeFactory itemFactory_ = nullptr;
};

}  // namespace mdfe::xmlfw
