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
  TSvXMLTransformResult TransformData(const Octets& octets) override;
  TSvXMLTransformResult TransformNode(const TSvXMLNodeData& node) override;
  TSvXMLTransformResult TransformNodeList(const TSvXMLNodeDataList& nodes) override;
};

class TSvXMLXPathFilter2Transform : public TSvXMLTransform {
public:
  static constexpr const char* kClassName = "TSvXMLXPathFilter2Transform";
  static std::u16string_view AlgorithmURI();
  static bool AcceptsURI(std::u16string_view identifier);

  TSvXMLXPathFilter2Transform();
  std::unique_ptr<TSvXMLTransform> Clone() const override;
  TSvXMLTransformResult TransformData(const Octets& octets) override;
  TSvXMLTransformResult TransformNode(const TSvXMLNodeData& node) override;
  TSvXMLTransformResult TransformNodeList(const TSvXMLNodeDataList& nodes) override;
};

}  // namespace sv
