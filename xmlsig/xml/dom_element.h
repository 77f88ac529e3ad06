// Element nodes: attributes, namespace lookup and repair.
#pragma once

#include "xmlsig/xml/dom_named_node_map.h"
#include "xmlsig/xml/dom_node.h"

namespace sv {

class TSvXMLDOMElement : public TSvXMLDOMNode {
public:
  explicit TSvXMLDOMElement(TSvXMLDOMDocument* owner);
  ~TSvXMLDOMElement() override;

  bool ReadNode(XmlLoadOptions options, bool reload) override;
  void WriteNode(TSvXMLCanonicalizationMethod method) override;
  TSvXMLDOMNamedNodeMap* Attributes() override { return &attributes_; }
  const TSvXMLDOMNamedNodeMap& AttributeMap() const { return attributes_; }
  std::u16string GetXML(TSvXMLCanonicalizationMethod method) override;
  std::u16string GetXMLExclusive(TSvXMLCanonicalizationMethod method, std::u16string_view inclusivePrefixes) override;
  bool HasAttributes() const override { return attributes_.Count() != 0; }
  TSvXMLDOMNode* CloneNode(bool deep, TSvXMLDOMDocument* document = nullptr) override;
  const char* ClassName() const override { return "TSvXMLDOMElement"; }

  // Attributes by qualified name (NodeName), compared exactly.
  std::u16string GetAttribute(std::u16string_view name) const;
  TSvXMLDOMAttr* GetAttributeNode(std::u16string_view name) const;
  bool HasAttribute(std::u16string_view name) const { return GetAttributeNode(name) != nullptr; }
  // Sets an attribute without namespace handling ("SetAttribute w/ empty name").
  void SetAttribute(std::u16string_view name, std::u16string_view value);
  // Sets or adds a namespaced attribute, then repairs the namespaces of the
  // element and its descendants ("SetAttributeNS w/ empty name"). Namespace
  // declarations ("xmlns", "xmlns:p") never carry a namespace URI themselves.
  void SetAttributeNS(std::u16string_view namespaceURI, std::u16string_view name, std::u16string_view value);
  void RemoveAttribute(std::u16string_view name);
  // Unlinks the attribute and returns it (its document owns it); none when it is not here.
  TSvXMLDOMAttr* RemoveAttributeNode(TSvXMLDOMAttr* attribute);

  // The value of the nearest declaration "xmlns:" + prefix on this element or
  // an ancestor element; the XML namespace for an undeclared "xml"; else empty.
  // The empty prefix finds the default namespace.
  std::u16string LookupNamespaceURI(std::u16string_view prefix) const;
  // Makes prefixes and namespace URIs agree with the declarations in scope.
  void FixNamespaces(bool withDescendants);
  // Adds a declaration for every prefix used here (and below) that does not
  // resolve to its namespace. The declarations stay in the tree.
  void DeclareNamespaces(bool withDescendants);

  bool SuppressFixing() const { return (classFlags_ & kSuppressFixing) != 0; }
  void SetSuppressFixing(bool suppress) { SetFlag(kSuppressFixing, suppress); }
  // Set on copies prepared for exclusive canonicalization: the writers then
  // declare nothing on the element.
  bool ExclusivePrepared() const { return (classFlags_ & kExclusivePrepared) != 0; }
  void SetExclusivePrepared(bool prepared) { SetFlag(kExclusivePrepared, prepared); }

  // The first child element with this local name and namespace URI ("*" matches any).
  TSvXMLDOMElement* FindChildElement(std::u16string_view localName, std::u16string_view namespaceURI = u"*") const;
  TSvXMLDOMElement* FirstChildElement() const;
  TSvXMLDOMElement* NextSiblingElement() const;

protected:
  TSvOwnedNode CopyShallow(TSvXMLDOMDocument& document) const override;
  void ReleaseOwned(std::vector<TSvOwnedNode>& out) override;

private:
  void FixOwnNamespaces();
  void DeclareOwnNamespaces();
  // Declares what the element lacks (unless a parent written just before it
  // makes that needless) and writes its start tag; true when its prefix then
  // resolves to its namespace.
  bool WriteStartTag(TSvXMLCanonicalizationMethod method, const TSvXMLDOMElement* declaredParent);
  bool NeedsNoDeclaration(const TSvXMLDOMElement& declaredParent) const;
  void WriteEndTag();
  // Whether `prefix` resolves to `uri` here, without copying values.
  bool ResolvesTo(std::u16string_view prefix, const std::u16string& uri) const;

  static constexpr std::uint8_t kSuppressFixing = 1;
  static constexpr std::uint8_t kExclusivePrepared = 2;
  void SetFlag(std::uint8_t flag, bool on) {
    classFlags_ = static_cast<std::uint8_t>(on ? classFlags_ | flag : classFlags_ & ~flag);
  }

  TSvXMLDOMNamedNodeMap attributes_;

  friend class TSvXMLParser;
};

}  // namespace sv
