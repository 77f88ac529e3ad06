/*
 * Implements the base64 transform. Each Transform entry point resets the result, gathers one input
 * octet string and hands it to Convert, which decodes it (or, with Encode, encodes it) into
 * ResultOctets. When encoding, node input is the canonical form of the node. When decoding, it is
 * the text found under an element, and subtrees that the node data omits are skipped.
 */
#include "xmlsig/dsig/base64_transform.h"

#include <optional>

#include "xmlsig/core/errors.h"
#include "xmlsig/crypto/base64.h"
#include "xmlsig/xml/canonical_xml.h"
#include "xmlsig/dsig/dsig_identifiers.h"
#include "xmlsig/xml/dom_walk.h"

namespace sv {

std::u16string_view TSvXMLBase64Transform::AlgorithmURI() { return kBase64TransformURI; }

bool TSvXMLBase64Transform::AcceptsURI(std::u16string_view identifier) { return identifier == kBase64TransformURI; }

TSvXMLBase64Transform::TSvXMLBase64Transform() : TSvXMLTransform(AlgorithmURI(), 0) {}

std::unique_ptr<TSvXMLTransform> TSvXMLBase64Transform::Clone() const {
  auto copy = std::make_unique<TSvXMLBase64Transform>();
  // Only Identifier and Encode are carried over; the copy's result state comes from its
  // constructor.
  copy->Identifier = Identifier;
  copy->Encode = Encode;
  return copy;
}

void TSvXMLBase64Transform::Convert(const Octets& input) {
  if (Encode) {
    const std::string text = Base64Encode(input);
    ResultOctets.assign(text.begin(), text.end());
    return;
  }
  // White space is stripped first, so base64 that is broken over CR/LF lines or indented decodes
  // as one run.
  std::string text;
  text.reserve(input.size());
  for (std::uint8_t c : input)
    if (c != ' ' && c != '\t' && c != '\n' && c != '\r') text.push_back(static_cast<char>(c));
  std::optional<Octets> decoded = Base64Decode(text);
  // An empty optional means the text was not valid base64.
  if (!decoded) throw ESvXMLTransformError("Transform from Base64 failed.");
  ResultOctets = std::move(*decoded);
}

// The canonical form (to encode) or the text content (to decode), without
// what the node data leaves out.
void TSvXMLBase64Transform::AppendInput(const XmlNodeData& node, Octets& input) const {
  if (node.Empty()) return;
  if (Encode) {
    AppendCanonicalOctets(node, xcmCanon, {}, input);
    return;
  }
  TSvXMLDOMElement* root = node.Node->AsElement();
  if (root == nullptr || node.Omits(*root)) return;
  std::u16string text;
  // Text, CDATA and resolved entity references are gathered in document order. Elements are
  // entered unless the node data omits them, in which case their whole subtree is skipped. Any
  // other node adds nothing.
  WalkSubtreeGuided(*root, [&](TSvXMLDOMNode& n) {
    if (const TSvXMLDOMElement* el = n.AsElement()) return node.Omits(*el) ? WalkStep::Skip : WalkStep::Enter;
    if (n.NodeType() == XmlNodeType::Text || n.NodeType() == XmlNodeType::CDATASection)
      text += n.RawValue();
    else if (n.NodeType() == XmlNodeType::EntityReference)
      text += static_cast<const TSvXMLDOMEntityReference&>(n).ResolvedText();
    return WalkStep::Skip;
  });
  // The text is converted to UTF-8 so that Convert sees it as 8-bit characters.
  const std::string bytes = U16ToUtf8(text);
  input.insert(input.end(), bytes.begin(), bytes.end());
}

XmlTransformResult TSvXMLBase64Transform::TransformData(const Octets& octets) {
  ResetData();
  Convert(octets);
  return xtrOctets;
}

XmlTransformResult TSvXMLBase64Transform::TransformNode(const XmlNodeData& node) {
  ResetData();
  Octets input;
  AppendInput(node, input);
  Convert(input);
  return xtrOctets;
}

XmlTransformResult TSvXMLBase64Transform::TransformNodeList(const XmlNodeDataList& nodes) {
  ResetData();
  Octets input;
  // The input of every node is joined before a single Convert, so base64 that is split across
  // several nodes decodes as one stream.
  for (const XmlNodeData& node : nodes) AppendInput(node, input);
  Convert(input);
  return xtrOctets;
}

}  // namespace sv
