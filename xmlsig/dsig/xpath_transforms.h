// The XPath transform and the XPath Filter 2.0 transform of XML-DSig. They are
// registered so that their identifiers are known, but no signature made here
// uses them: running one raises ESvXMLTransformError.
#pragma once

#include "xmlsig/dsig/transform.h"

namespace sv {

class TSvXMLXPathTransform : public TSvXMLTransform {
public:
  static constexpr const char* kClassName = "TSvXMLXPathTransform";
  static std::u16string_view AlgorithmURI();
  static bool AcceptsURI(std::u16string_view identifier);

  TSvXMLXPathTransform();
  std::unique_ptr<TSvXMLTransform> Clone() const override;
  XmlTransformResult TransformData(const Octets& octets) override;
  XmlTransformResult TransformNode(const XmlNodeData& node) override;
  XmlTransformResult TransformNodeList(const XmlNodeDataList& nodes) override;
};

class TSvXMLXPathFilter2Transform : public TSvXMLTransform {
public:
  static constexpr const char* kClassName = "TSvXMLXPathFilter2Transform";
  static std::u16string_view AlgorithmURI();
  static bool AcceptsURI(std::u16string_view identifier);

  TSvXMLXPathFilter2Transform();
  std::unique_ptr<TSvXMLTransform> Clone() const override;
  XmlTransformResult TransformData(const Octets& octets) override;
  XmlTransformResult TransformNode(const XmlNodeData& node) override;
  XmlTransformResult TransformNodeList(const XmlNodeDataList& nodes) override;
};

}  // namespace sv
