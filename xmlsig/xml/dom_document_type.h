// The document type declaration. It is kept beside the document's children
// (it is not one of them); its entity table supplies the text of entity
// references and its attribute-default table the defaults that canonical
// output adds. It is written back exactly as it was read.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "xmlsig/xml/dom_node.h"

namespace sv {

// An entity: its name and its replacement text.
class tRandomData {
public:
  tRandomData() = default;
  tRandomData(std::u16string name, std::u16string value) : Name(std::move(name)), Value(std::move(value)) {}
  virtual ~tRandomData() = default;
  std::u16string Name;
  std::u16string Value;
};

// An attribute default: Name holds the element name as declared, Value the default.
class tRandomData2 : public tRandomData {
public:
  tRandomData2() = default;
  tRandomData2(std::u16string element, std::u16string attribute, std::u16string value)
      : tRandomData(std::move(element), std::move(value)), AttributeName(std::move(attribute)) {}
  const std::u16string& ElementName() const { return Name; }
  std::u16string AttributeName;
};

class TSvXMLDOMDocumentType : public TSvXMLDOMNode {
public:
  explicit TSvXMLDOMDocumentType(TSvXMLDOMDocument* owner);

  bool ReadNode(XmlLoadOptions options, bool reload) override;
  // Method 0 and 5 write the declaration as it was read; the canonical methods nothing.
  void WriteNode(TSvXMLCanonicalizationMethod method) override;
  TSvXMLDOMNode* CloneNode(bool deep, TSvXMLDOMDocument* document = nullptr) override;
  const char* ClassName() const override { return "TSvXMLDOMDocumentType"; }

  const std::u16string& Name() const { return NodeName(); }
  const std::u16string& PublicId() const { return publicId_; }
  const std::u16string& SystemId() const { return systemId_; }
  // In declaration order; general and parameter entities share the table.
  const std::vector<std::unique_ptr<tRandomData>>& Entities() const { return entities_; }
  const std::vector<std::unique_ptr<tRandomData2>>& AttributeDefaults() const { return defaults_; }
  const tRandomData* FindEntity(std::u16string_view name) const;
  // An attribute declared with a type other than CDATA: its value is
  // normalized further when read (leading, trailing and repeated blanks go).
  bool IsTokenized(std::u16string_view elementName, std::u16string_view attributeName) const;

  // The declaration as read, and how many document children preceded it.
  const std::u16string& SourceText() const { return sourceText_; }
  std::size_t DocumentPosition() const { return documentPosition_; }

protected:
  TSvOwnedNode CopyShallow(TSvXMLDOMDocument& document) const override;

private:
  void ReadInternalSubset();
  void ReadEntityDecl();
  void ReadAttListDecl();
  void ReadElementDecl();
  void ReadNotationDecl();
  void ReadContentGroup();
  std::u16string ReadLiteral(int kind);

  std::u16string publicId_;
  std::u16string systemId_;
  std::vector<std::unique_ptr<tRandomData>> entities_;
  std::vector<std::unique_ptr<tRandomData2>> defaults_;
  std::vector<std::pair<std::u16string, std::u16string>> tokenized_;
  std::u16string sourceText_;
  std::size_t documentPosition_ = 0;

  friend class TSvXMLParser;
  friend class TSvXMLDOMDocument;
};

}  // namespace sv
