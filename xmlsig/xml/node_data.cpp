/*
 * Implements the Signature test by local name and namespace, and picks a node's inheritance
 * context, falling back to its parent element.
 */
#include "xmlsig/xml/node_data.h"

#include "xmlsig/xml/identifiers.h"

namespace sv {

bool IsDSigSignature(const TSvXMLDOMNode& node) {
  return node.IsElement() && node.LocalName() == u"Signature" && node.NamespaceURI() == kXMLDSigNamespace;
}

TSvXMLDOMElement* XmlNodeData::EffectiveContext() const {
  if (Context != nullptr) return Context;
  return Node != nullptr ? Node->ParentElement() : nullptr;
}

}  // namespace sv
