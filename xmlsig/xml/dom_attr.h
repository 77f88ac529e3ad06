// Attribute nodes. An attribute's value lives in its children: text nodes and
// entity-reference nodes, so that references are written back as read.
#pragma once

#include "xmlsig/xml/dom_node.h"

namespace sv {

class TSvXMLDOMAttr : public TSvXMLDOMNode {
public:
  explicit TSvXMLDOMAttr(TSvXMLDOMDocument* owner);

  bool ReadNode(XmlLoadOptions options, bool reload) override;
  void WriteNode(TSvXMLCanonicalizationMethod method) override;
  // The value with references replaced: a character reference by its
  // character, a predefined or declared entity by its text.
  std::u16string GetNodeValue() const override;
  // Replaces the children by one text node holding the value.
  void SetNodeValue(std::u16string_view value) override;
  TSvXMLDOMNode* CloneNode(bool deep, TSvXMLDOMDocument* document = nullptr) override;
  const char* ClassName() const override { return "TSvXMLDOMAttr"; }

  // The element whose attribute map holds the attribute, or none.
  TSvXMLDOMElement* OwnerElement() const;
  TSvXMLDOMNamedNodeMap* OwnerMap() const { return map_; }
  char16_t QuoteChar() const { return quote_; }
  void SetQuoteChar(char16_t quote) { quote_ = quote; }
  bool Temporary() const { return temporary_; }
  void SetTemporary(bool temporary) { temporary_ = temporary; }
  // A namespace declaration: "xmlns:p" (prefix xmlns, local name p) or the
  // default declaration "xmlns" (prefix xmlns, empty local name).
  bool IsNamespaceDeclaration() const;

protected:
  TSvOwnedNode CopyShallow(TSvXMLDOMDocument& document) const override;

private:
  char16_t quote_ = u'"';
  bool temporary_ = false;
  TSvXMLDOMNamedNodeMap* map_ = nullptr;

  friend class TSvXMLDOMNamedNodeMap;
  friend class TSvXMLParser;
};

}  // namespace sv
