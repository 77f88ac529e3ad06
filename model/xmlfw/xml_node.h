// Binding objects: the node interface every binding interface extends, and
// the node class every binding class derives from.
//
// A binding object wraps one element and holds no copy of its data: getters
// read the tree, setters write it at once. Lookups by name match child
// elements in the node's own namespace. Reading never changes the document: a
// child that is missing reads as empty, and is created (appended as the last
// child) only when something is written into it or below it.
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "model/xmlfw/class_info.h"
#include "model/xmlfw/node_ref.h"

namespace mdfe::xmlfw {

class IXMLNodeList;
class TXMLDocument;

class IXMLNode {
public:
  virtual ~IXMLNode() = default;

  virtual std::u16string NodeName() = 0;  // prefix:local, or local
  virtual std::u16string LocalName() = 0;
  virtual std::u16string Prefix() = 0;
  virtual std::u16string NamespaceURI() = 0;
  // The text content ("" when the element is empty or missing).
  virtual std::u16string Text() = 0;
  // Replaces the element's content by the text.
  virtual void SetText(const std::u16string& text) = 0;
  virtual std::u16string NodeValue() = 0;
  virtual void SetNodeValue(const std::u16string& value) = 0;
  // Attributes by name, without namespace; a missing one reads as "".
  virtual std::u16string GetAttribute(const std::u16string& name) = 0;
  virtual void SetAttribute(const std::u16string& name, const std::u16string& value) = 0;
  virtual void RemoveAttribute(const std::u16string& name) = 0;
  virtual bool HasAttribute(const std::u16string& name) = 0;
  // The child elements.
  virtual std::shared_ptr<IXMLNodeList> ChildNodes() = 0;
  virtual std::shared_ptr<IXMLNode> ParentNode() = 0;  // none for the root
  virtual std::shared_ptr<TXMLDocument> OwnerDocument() = 0;
  // The element as XML text ("" while it does not exist).
  virtual std::u16string XML() = 0;
  // The element in the tree; none while it does not exist.
  virtual sv::TSvXMLDOMElement* DOMElement() = 0;
};

// The child elements of a node, wrapped through the node's child classes.
class IXMLNodeList {
public:
  virtual ~IXMLNodeList() = default;
  virtual int Count() = 0;
  virtual std::shared_ptr<IXMLNode> Get(int index) = 0;  // "List index out of bounds (%d)"
  // The first child element of that name; none when there is no such child.
  virtual std::shared_ptr<IXMLNode> FindNode(const std::u16string& name) = 0;
  // The same child; when there is none, one that is created on first write.
  virtual std::shared_ptr<IXMLNode> GetNode(const std::u16string& name) = 0;
};

class TXMLNode : public virtual IXMLNode, public std::enable_shared_from_this<TXMLNode> {
public:
  explicit TXMLNode(NodeRefPtr ref, const BindingClassInfo* info = nullptr);
  ~TXMLNode() override;

  std::u16string NodeName() override { return ref_->NodeName(); }
  std::u16string LocalName() override { return ref_->LocalName(); }
  std::u16string Prefix() override { return ref_->Prefix(); }
  std::u16string NamespaceURI() override { return ref_->NamespaceURI(); }
  std::u16string Text() override;
  void SetText(const std::u16string& text) override;
  std::u16string NodeValue() override { return Text(); }
  void SetNodeValue(const std::u16string& value) override { SetText(value); }
  std::u16string GetAttribute(const std::u16string& name) override;
  void SetAttribute(const std::u16string& name, const std::u16string& value) override;
  void RemoveAttribute(const std::u16string& name) override;
  bool HasAttribute(const std::u16string& name) override;
  std::shared_ptr<IXMLNodeList> ChildNodes() override;
  std::shared_ptr<IXMLNode> ParentNode() override;
  std::shared_ptr<TXMLDocument> OwnerDocument() override { return ref_->DocumentPtr(); }
  std::u16string XML() override;
  sv::TSvXMLDOMElement* DOMElement() override { return ref_->Resolve(); }

  // Adds a child class to this object's table (the class's own table is
  // searched after it).
  void RegisterChildNode(const std::u16string& name, TXMLNodeFactory factory);
  // The class registered for a child name, or none.
  TXMLNodeFactory ChildClass(std::u16string_view name) const;
  // The child wrapped in its registered class (a plain node when none is).
  std::shared_ptr<IXMLNode> ChildNode(std::u16string_view name);
  // A list object hosted on this element, with this list class, item class
  // and item name (in this element's namespace).
  std::shared_ptr<TXMLNodeCollection> CreateCollection(TXMLCollectionFactory list, TXMLNodeFactory item,
                                                       std::u16string_view itemTag);

  const NodeRefPtr& Ref() const { return ref_; }

protected:
  // The operations of the accessor kinds.
  std::u16string ChildText(std::u16string_view name);
  void SetChildText(std::u16string_view name, const std::u16string& value);
  int ChildInteger(std::u16string_view name);
  void SetChildInteger(std::u16string_view name, int value);
  std::u16string AttributeText(std::u16string_view name);
  void SetAttributeText(std::u16string_view name, const std::u16string& value);
  // The list of a repeated child, made the first time it is asked for.
  std::shared_ptr<TXMLNodeCollection> Collection(std::u16string_view itemTag);

  NodeRefPtr ref_;
  const BindingClassInfo* info_;

private:
  std::vector<std::pair<std::u16string, TXMLNodeFactory>> registered_;
  std::vector<std::pair<std::u16string_view, std::shared_ptr<TXMLNodeCollection>>> lists_;
};

// The class a wrapper is made in: `factory`, or a plain TXMLNode when none is registered.
inline TXMLNodeFactory ClassOrPlainNode(TXMLNodeFactory factory) {
  return factory != nullptr ? factory : &Create<TXMLNode>;
}

}  // namespace mdfe::xmlfw
