/*
 * Reads, writes and copies processing-instruction nodes. The parser fills the node, Content joins
 * target and data for output, and WriteNode emits that text between "<?" and "?>".
 */
#include "xmlsig/xml/dom_processing_instruction.h"

#include "xmlsig/xml/dom_document.h"
#include "xmlsig/xml/parser.h"
#include "xmlsig/xml/writable_text.h"

namespace sv {

TSvXMLDOMProcessingInstruction::TSvXMLDOMProcessingInstruction(TSvXMLDOMDocument* owner)
    : TSvXMLDOMNode(owner, XmlNodeType::ProcessingInstruction) {}

bool TSvXMLDOMProcessingInstruction::ReadNode(XmlLoadOptions, bool) {
  return Document().Parser().ReadProcessingInstruction(*this);
}

std::u16string TSvXMLDOMProcessingInstruction::Content() const {
  // A node read from a document keeps target and data together in value_, so value_ is written
  // alone. Otherwise target "a" with data "b c" gives "a b c", and empty data gives just "a".
  if (name_->qualified == NameOfParsedNode() || NodeName().empty()) return value_;
  if (value_.empty()) return NodeName();
  return NodeName() + u" " + value_;
}

void TSvXMLDOMProcessingInstruction::WriteNode(TSvXMLCanonicalizationMethod) {
  // The same under every method.
  if (!FromSource()) CheckWritableValue(ClassName(), Content());
  TSvXMLParser& parser = Document().Parser();
  parser.WriteString(u"<?");
  parser.WriteString(Content());
  parser.WriteString(u"?>");
}

TSvXMLDOMNode* TSvXMLDOMProcessingInstruction::CloneNode(bool deep, TSvXMLDOMDocument* document) {
  return TSvXMLDOMNode::CloneNode(deep, document);
}

TSvOwnedNode TSvXMLDOMProcessingInstruction::CopyShallow(TSvXMLDOMDocument& document) const {
  auto copy = NewNode<TSvXMLDOMProcessingInstruction>(&document);
  // Name records belong to one document's table, so a copy into another document re-interns the
  // name there. The parsed-node name is reused as it is.
  copy->name_ = &document == &Document() || name_->qualified == NameOfParsedNode() ? name_ : document.Names().Copy(*name_);
  copy->value_ = value_;
  copy->classFlags_ = classFlags_;
  return copy;
}

}  // namespace sv
