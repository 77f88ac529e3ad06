// Processing instructions. One read from a document has the name " " and keeps
// target and data together in its value; one created through the document
// keeps its target as name and its data as value.
#pragma once

#include "xmlsig/xml/dom_node.h"

namespace sv {

class TSvXMLDOMProcessingInstruction : public TSvXMLDOMNode {
public:
  explicit TSvXMLDOMProcessingInstruction(TSvXMLDOMDocument* owner);

  bool ReadNode(XmlLoadOptions options, bool reload) override;
  void WriteNode(TSvXMLCanonicalizationMethod method) override;
  TSvXMLDOMNode* CloneNode(bool deep, TSvXMLDOMDocument* document = nullptr) override;
  const char* ClassName() const override { return "TSvXMLDOMProcessingInstruction"; }

  // What stands between "<?" and "?>": target and data.
  std::u16string Content() const;

  const std::u16string& RawValue() const override { return value_; }
  void SetNodeValue(std::u16string_view value) override {
    value_ = value;
    classFlags_ &= static_cast<std::uint8_t>(~kFromSource);
  }
  // True for an instruction read from a document (written back as read).
  bool FromSource() const { return (classFlags_ & kFromSource) != 0; }

protected:
  TSvOwnedNode CopyShallow(TSvXMLDOMDocument& document) const override;

private:
  static constexpr std::uint8_t kFromSource = 1;
  std::u16string value_;

  friend class TSvXMLParser;
  friend class TSvXMLDOMDocument;
};

}  // namespace sv
