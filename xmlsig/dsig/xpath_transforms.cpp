/*
 * Both XPath classes take their identifiers from the shared StandardURI table, using the written
 * form for the Algorithm attribute and Matches to decide acceptance, and all three run methods of
 * each end in one throwing helper.
 */
#include "xmlsig/dsig/xpath_transforms.h"

#include "xmlsig/core/errors.h"
#include "xmlsig/xml/identifiers.h"

namespace sv {

namespace {

// The written forms are converted once into static strings, so the views that AlgorithmURI returns
// stay valid for the whole process; any standard other than XPath gets the Filter 2.0 form.
const std::u16string& WrittenForm(Standard standard) {
  static const std::u16string xpath = AsciiToU16(StandardURI(Standard::XPath).WrittenForm());
  static const std::u16string filter2 = AsciiToU16(StandardURI(Standard::XPathFilter2).WrittenForm());
  return standard == Standard::XPath ? xpath : filter2;
}

// Marked noreturn so that the run methods can end in this call without returning a value.
[[noreturn]] void Unsupported() { throw ESvXMLTransformError("XPath transforms are not supported."); }

}  // namespace

std::u16string_view TSvXMLXPathTransform::AlgorithmURI() { return WrittenForm(Standard::XPath); }
bool TSvXMLXPathTransform::AcceptsURI(std::u16string_view identifier) {
  return StandardURI(Standard::XPath).Matches(identifier);
}
// It is flagged kWorksOnNodes without kDropsRepetition, so Prepare keeps it inside a node group
// and copies every occurrence.
TSvXMLXPathTransform::TSvXMLXPathTransform() : TSvXMLTransform(AlgorithmURI(), kWorksOnNodes) {}
// Makes a new default instance instead of copying this one, so a changed Identifier or Flags does
// not reach the working chain.
std::unique_ptr<TSvXMLTransform> TSvXMLXPathTransform::Clone() const {
  return std::make_unique<TSvXMLXPathTransform>();
}
XmlTransformResult TSvXMLXPathTransform::TransformData(const Octets&) { Unsupported(); }
XmlTransformResult TSvXMLXPathTransform::TransformNode(const XmlNodeData&) { Unsupported(); }
XmlTransformResult TSvXMLXPathTransform::TransformNodeList(const XmlNodeDataList&) { Unsupported(); }

std::u16string_view TSvXMLXPathFilter2Transform::AlgorithmURI() { return WrittenForm(Standard::XPathFilter2); }
bool TSvXMLXPathFilter2Transform::AcceptsURI(std::u16string_view identifier) {
  return StandardURI(Standard::XPathFilter2).Matches(identifier);
}
TSvXMLXPathFilter2Transform::TSvXMLXPathFilter2Transform() : TSvXMLTransform(AlgorithmURI(), kWorksOnNodes) {}
std::unique_ptr<TSvXMLTransform> TSvXMLXPathFilter2Transform::Clone() const {
  return std::make_unique<TSvXMLXPathFilter2Transform>();
}
XmlTransformResult TSvXMLXPathFilter2Transform::TransformData(const Octets&) { Unsupported(); }
XmlTransformResult TSvXMLXPathFilter2Transform::TransformNode(const XmlNodeData&) { Unsupported(); }
XmlTransformResult TSvXMLXPathFilter2Transform::TransformNodeList(const XmlNodeDataList&) { Unsupported(); }

}  // namespace sv
