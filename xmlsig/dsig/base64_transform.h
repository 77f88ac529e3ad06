// The base64 transform: decodes its input (or, with Encode, encodes it).
#pragma once

#include "xmlsig/dsig/transform.h"

namespace sv {

class TSvXMLBase64Transform : public TSvXMLTransform {
public:
  static constexpr const char* kClassName = "TSvXMLBase64Transform";
  static std::u16string_view AlgorithmURI();
  static bool AcceptsURI(std::u16string_view identifier);  // exactly its identifier

  TSvXMLBase64Transform();

  std::unique_ptr<TSvXMLTransform> Clone() const override;

  // Octets are decoded (or encoded); a node gives its text content to decode
  // (or, with Encode, its canonical form to encode). White space in the
  // base64 text is skipped. "Transform from Base64 failed." on bad input.
  XmlTransformResult TransformData(const Octets& octets) override;
  XmlTransformResult TransformNode(const XmlNodeData& node) override;
  XmlTransformResult TransformNodeList(const XmlNodeDataList& nodes) override;

  bool Encode = false;

private:
  void Convert(const Octets& input);
  void AppendInput(const XmlNodeData& node, Octets& input) const;
};

}  // namespace sv
