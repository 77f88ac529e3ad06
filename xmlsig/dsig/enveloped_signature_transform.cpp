/*
 * Removes Signature elements from node data passed through a reference's transform chain. Filter
 * decides for each node: with OwnSignature it drops a node that is or lies inside
 * EnclosingSignature and otherwise records that signature in OmittedSignature; without it, it
 * drops a node that is itself an XML-DSig Signature and marks other nodes WithoutSignatures. The
 * node and list methods run Filter after ResetData, and octet input goes to the base class's
 * parsing helper.
 */
#include "xmlsig/dsig/enveloped_signature_transform.h"

#include "xmlsig/dsig/dsig_identifiers.h"

namespace sv {

std::u16string_view TSvXMLEnvelopedSignatureTransform::AlgorithmURI() { return kEnvelopedSignatureURI; }

bool TSvXMLEnvelopedSignatureTransform::AcceptsURI(std::u16string_view identifier) {
  return identifier == kEnvelopedSignatureURI;
}

TSvXMLEnvelopedSignatureTransform::TSvXMLEnvelopedSignatureTransform()
    : TSvXMLTransform(AlgorithmURI(), kDropsRepetition | kWorksOnNodes) {}

// Copies the settings that decide filtering, so a clone leaves out the same signature as the
// original.
std::unique_ptr<TSvXMLTransform> TSvXMLEnvelopedSignatureTransform::Clone() const {
  auto copy = std::make_unique<TSvXMLEnvelopedSignatureTransform>();
  copy->Identifier = Identifier;
  copy->BoundElement = BoundElement;
  copy->OwnSignature = OwnSignature;
  copy->EnclosingSignature = EnclosingSignature;
  return copy;
}

// Equality ignores OwnSignature and EnclosingSignature.
bool TSvXMLEnvelopedSignatureTransform::IsEqual(const TSvXMLTransform& other) const {
  return dynamic_cast<const TSvXMLEnvelopedSignatureTransform*>(&other) != nullptr;
}

XmlNodeData TSvXMLEnvelopedSignatureTransform::Filter(const XmlNodeData& node) const {
  XmlNodeData result = node;
  result.Context = node.EffectiveContext();
  if (OwnSignature) {
    if (EnclosingSignature == nullptr) return result;
    // Inside the signature (or the signature itself): nothing is left.
    for (const TSvXMLDOMNode* n = node.Node; n != nullptr; n = n->ParentNode())
      if (n == EnclosingSignature) return XmlNodeData{};
    result.OmittedSignature = EnclosingSignature;
    return result;
  }
  // Only the node itself is tested here; Signature elements below it are not removed in this step
  // but flagged through WithoutSignatures.
  if (IsDSigSignature(*node.Node)) return XmlNodeData{};
  result.WithoutSignatures = true;
  return result;
}

XmlTransformResult TSvXMLEnvelopedSignatureTransform::TransformNode(const XmlNodeData& node) {
  ResetData();
  if (!node.Empty()) ResultNode = Filter(node);
  return xtrNode;
}

XmlTransformResult TSvXMLEnvelopedSignatureTransform::TransformNodeList(const XmlNodeDataList& nodes) {
  ResetData();
  for (const XmlNodeData& node : nodes) {
    if (node.Empty()) continue;
    XmlNodeData kept = Filter(node);
    if (!kept.Empty()) ResultNodeList.push_back(kept);
  }
  return xtrNodeList;
}

XmlTransformResult TSvXMLEnvelopedSignatureTransform::TransformData(const Octets& octets) {
  ResetData();
  return TransformParsedOctets(octets, "Enveloped Signature");
}

}  // namespace sv
