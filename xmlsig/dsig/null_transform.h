// The null transform: hands its input on unchanged.
#pragma once

#include "xmlsig/dsig/transform.h"

namespace sv {

class TSvXMLNullTransform : public TSvXMLTransform {
public:
  static constexpr const char* kClassName = "TSvXMLNullTransform";
  static std::u16string_view AlgorithmURI();
  static bool AcceptsURI(std::u16string_view identifier);  // exactly its identifier

  TSvXMLNullTransform();

  std::unique_ptr<TSvXMLTransform> Clone() const override;
  bool IsEqual(const TSvXMLTransform& other) const override;  // any null transform

  XmlTransformResult TransformData(const Octets& octets) override;
  XmlTransformResult TransformNode(const XmlNodeData& node) override;
  XmlTransformResult TransformNodeList(const XmlNodeDataList& nodes) override;
};

}  // namespace sv
