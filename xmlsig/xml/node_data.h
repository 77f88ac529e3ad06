// What a transform hands to the next one when it works on nodes: the node
// itself (never a copy of it), the element whose in-scope namespaces and xml:
// attributes it inherits, and the signatures that an enveloped-signature
// transform has taken out of it. Canonicalization and the other node
// transforms read the tree through this view, so the document is never copied.
#pragma once

#include <vector>

#include "xmlsig/xml/dom_element.h"
#include "xmlsig/xml/dom_node.h"

namespace sv {

// An element named Signature in the XML-DSig namespace (a Signature in any
// other namespace is ordinary content).
bool IsDSigSignature(const TSvXMLDOMNode& node);

struct XmlNodeData {
  TSvXMLDOMNode* Node = nullptr;
  // The element the node inherits from; none means the node's parent element.
  TSvXMLDOMElement* Context = nullptr;
  // Left out of the data: every XML-DSig Signature element, or the one named.
  bool WithoutSignatures = false;
  const TSvXMLDOMElement* OmittedSignature = nullptr;

  bool Empty() const { return Node == nullptr; }
  // The context to use: the given one, else the node's parent element.
  TSvXMLDOMElement* EffectiveContext() const;
  // Whether `element` and its subtree are left out.
  bool Omits(const TSvXMLDOMElement& element) const {
    return &element == OmittedSignature || (WithoutSignatures && IsDSigSignature(element));
  }
  bool HasOmissions() const { return WithoutSignatures || OmittedSignature != nullptr; }
};

using XmlNodeDataList = std::vector<XmlNodeData>;

}  // namespace sv
