// The enveloped-signature transform: the signature that a reference belongs
// to is not part of the data that reference signs.
#pragma once

#include "xmlsig/dsig/transform.h"

namespace sv {

class TSvXMLEnvelopedSignatureTransform : public TSvXMLTransform {
public:
  static constexpr const char* kClassName = "TSvXMLEnvelopedSignatureTransform";
  static std::u16string_view AlgorithmURI();
  static bool AcceptsURI(std::u16string_view identifier);  // exactly its identifier

  TSvXMLEnvelopedSignatureTransform();

  std::unique_ptr<TSvXMLTransform> Clone() const override;
  bool IsEqual(const TSvXMLTransform& other) const override;  // any enveloped-signature transform

  // The node (or the parsed document) without the left-out signatures, with
  // its context; a node that is itself left out gives no result.
  XmlTransformResult TransformData(const Octets& octets) override;
  XmlTransformResult TransformNode(const XmlNodeData& node) override;
  XmlTransformResult TransformNodeList(const XmlNodeDataList& nodes) override;

  // True (the default, as verifiers read this transform): only the Signature
  // element that the reference belongs to is left out - EnclosingSignature,
  // which the signer sets while it builds that element; before, nothing is.
  // False: every Signature element of the XML-DSig namespace is left out.
  bool OwnSignature = true;
  const TSvXMLDOMElement* EnclosingSignature = nullptr;

private:
  // The node data without signatures; empty when the node itself is left out.
  XmlNodeData Filter(const XmlNodeData& node) const;
};

}  // namespace sv
