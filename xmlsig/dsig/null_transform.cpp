#include "xmlsig/dsig/null_transform.h"

#include "xmlsig/dsig/dsig_identifiers.h"

namespace sv {

std::u16string_view TSvXMLNullTransform::AlgorithmURI() { return kNullTransformURI; }

bool TSvXMLNullTransform::AcceptsURI(std::u16string_view identifier) { return identifier == kNullTransformURI; }

TSvXMLNullTransform::TSvXMLNullTransform() : TSvXMLTransform(AlgorithmURI(), kDropsRepetition | kWorksOnNodes) {}

std::unique_ptr<TSvXMLTransform> TSvXMLNullTransform::Clone() const {
  auto copy = std::make_unique<TSvXMLNullTransform>();
  copy->Identifier = Identifier;
  return copy;
}

bool TSvXMLNullTransform::IsEqual(const TSvXMLTransform& other) const {
  return dynamic_cast<const TSvXMLNullTransform*>(&other) != nullptr;
}

TSvXMLTransformResult TSvXMLNullTransform::TransformData(const Octets& octets) {
  ResetData();
  ResultOctets = octets;
  return xtrOctets;
}

TSvXMLTransformResult TSvXMLNullTransform::TransformNode(const TSvXMLNodeData& node) {
  ResetData();
  if (!node.Empty()) {
    ResultNode = node;
    ResultNode.Context = node.EffectiveContext();
  }
  return xtrNode;
}

TSvXMLTransformResult TSvXMLNullTransform::TransformNodeList(const TSvXMLNodeDataList& nodes) {
  ResetData();
  ResultNodeList = nodes;
  return xtrNodeList;
}

}  // namespace sv
