/*
 * Passes its input on unchanged as octets, a node or a node list; each call starts with ResetData,
 * so only the matching result field is filled.
 */
#include "xmlsig/dsig/null_transform.h"

#include "xmlsig/dsig/dsig_identifiers.h"

namespace sv {

std::u16string_view TSvXMLNullTransform::AlgorithmURI() { return kNullTransformURI; }

bool TSvXMLNullTransform::AcceptsURI(std::u16string_view identifier) { return identifier == kNullTransformURI; }

TSvXMLNullTransform::TSvXMLNullTransform() : TSvXMLTransform(AlgorithmURI(), kDropsRepetition | kWorksOnNodes) {}

std::unique_ptr<TSvXMLTransform> TSvXMLNullTransform::Clone() const {
  auto copy = std::make_unique<TSvXMLNullTransform>();
  // The identifier is the only state this transform has to copy.
  copy->Identifier = Identifier;
  return copy;
}

bool TSvXMLNullTransform::IsEqual(const TSvXMLTransform& other) const {
  return dynamic_cast<const TSvXMLNullTransform*>(&other) != nullptr;
}

XmlTransformResult TSvXMLNullTransform::TransformData(const Octets& octets) {
  ResetData();
  ResultOctets = octets;
  return xtrOctets;
}

XmlTransformResult TSvXMLNullTransform::TransformNode(const XmlNodeData& node) {
  ResetData();
  if (!node.Empty()) {
    ResultNode = node;
    // The effective context is stored in the result, as the enveloped-signature transform also
    // does.
    ResultNode.Context = node.EffectiveContext();
  }
  return xtrNode;
}

XmlTransformResult TSvXMLNullTransform::TransformNodeList(const XmlNodeDataList& nodes) {
  ResetData();
  // The list is copied as is, empty entries included.
  ResultNodeList = nodes;
  return xtrNodeList;
}

}  // namespace sv
