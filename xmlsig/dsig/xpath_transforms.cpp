#include "xmlsig/dsig/xpath_transforms.h"

#include "xmlsig/core/errors.h"
#include "xmlsig/xml/identifiers.h"

namespace sv {

namespace {

const std::u16string& WrittenForm(TSvStandard standard) {
  static const std::u16string xpath = AsciiToU16(StandardURI(TSvStandard::XPath).WrittenForm());
  static const std::u16string filter2 = AsciiToU16(StandardURI(TSvStandard::XPathFilter2).WrittenForm());
  return standard == TSvStandard::XPath ? xpath : filter2;
}

[[noreturn]] void Unsupported() { throw ESvXMLTransformError("XPath transforms are not supported."); }

}  // namespace

std::u16string_view TSvXMLXPathTransform::AlgorithmURI() { return WrittenForm(TSvStandard::XPath); }
bool TSvXMLXPathTransform::AcceptsURI(std::u16string_view identifier) {
  return StandardURI(TSvStandard::XPath).Matches(identifier);
}
TSvXMLXPathTransform::TSvXMLXPathTransform() : TSvXMLTransform(AlgorithmURI(), kWorksOnNodes) {}
std::unique_ptr<TSvXMLTransform> TSvXMLXPathTransform::Clone() const {
  return std::make_unique<TSvXMLXPathTransform>();
}
TSvXMLTransformResult TSvXMLXPathTransform::TransformData(const Octets&) { Unsupported(); }
TSvXMLTransformResult TSvXMLXPathTransform::TransformNode(const TSvXMLNodeData&) { Unsupported(); }
TSvXMLTransformResult TSvXMLXPathTransform::TransformNodeList(const TSvXMLNodeDataList&) { Unsupported(); }

std::u16string_view TSvXMLXPathFilter2Transform::AlgorithmURI() { return WrittenForm(TSvStandard::XPathFilter2); }
bool TSvXMLXPathFilter2Transform::AcceptsURI(std::u16string_view identifier) {
  return StandardURI(TSvStandard::XPathFilter2).Matches(identifier);
}
TSvXMLXPathFilter2Transform::TSvXMLXPathFilter2Transform() : TSvXMLTransform(AlgorithmURI(), kWorksOnNodes) {}
std::unique_ptr<TSvXMLTransform> TSvXMLXPathFilter2Transform::Clone() const {
  return std::make_unique<TSvXMLXPathFilter2Transform>();
}
TSvXMLTransformResult TSvXMLXPathFilter2Transform::TransformData(const Octets&) { Unsupported(); }
TSvXMLTransformResult TSvXMLXPathFilter2Transform::TransformNode(const TSvXMLNodeData&) { Unsupported(); }
TSvXMLTransformResult TSvXMLXPathFilter2Transform::TransformNodeList(const TSvXMLNodeDataList&) { Unsupported(); }

}  // namespace sv
