// Entity and character references, kept as nodes of their own so that the
// plain writer writes them back as read. The value holds the entity name, the
// decimal digits of "&#n;", or "$" and the hexadecimal digits of "&#xh;".
#pragma once

#include "xmlsig/xml/dom_node.h"

namespace sv {

class TSvXMLDOMEntityReference : public TSvXMLDOMNode {
public:
  explicit TSvXMLDOMEntityReference(TSvXMLDOMDocument* owner);

  bool ReadNode(XmlLoadOptions options, bool reload) override;
  void WriteNode(TSvXMLCanonicalizationMethod method) override;
  TSvXMLDOMNode* CloneNode(bool deep, TSvXMLDOMDocument* document = nullptr) override;
  const char* ClassName() const override { return "TSvXMLDOMEntityReference"; }

  bool IsCharacterReference() const;
  // The character of a character reference (a surrogate pair above U+FFFF).
  std::u16string CharacterValue() const;
  // One of amp, lt, gt, quot, apos.
  bool IsPredefined() const;
  // What the reference stands for: its character, the predefined character,
  // or the text the document type declares (empty when undeclared).
  std::u16string ResolvedText() const;

  const std::u16string& RawValue() const override { return value_; }
  void SetNodeValue(std::u16string_view value) override { value_ = value; }

protected:
  TSvOwnedNode CopyShallow(TSvXMLDOMDocument& document) const override;

private:
  std::u16string value_;

  friend class TSvXMLParser;
  friend class TSvXMLDOMDocument;
};

// The code point of a character-reference value ("65" or "$41"), or -1 when
// the value is no number or lies outside the Char production.
long CharacterReferenceCodePoint(std::u16string_view value);

}  // namespace sv
