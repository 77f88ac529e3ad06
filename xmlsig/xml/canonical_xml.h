// Canonical XML 1.0 and Exclusive XML Canonicalization 1.0 (W3C), with or
// without comments, of a document, an element subtree or a single node.
//
// The tree is read in one pass, without copies: namespace declarations and
// xml: attributes in scope at the node's context (its parent unless another
// element is given) are gathered once from that element's ancestors, and
// each element of the subtree is compared with what its parent put in scope.
// Elements that the node data leaves out (enveloped signatures) are skipped
// with their subtrees.
//
// The document is not changed, with one exception that a save makes anyway:
// an element built through the tree operations whose prefix is not declared
// gets the declaration the writer would add when it writes that element
// (DeclareNamespaces of the element alone), so the canonical form is always
// the canonical form of the bytes a later save writes.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

#include "xmlsig/core/text.h"
#include "xmlsig/xml/node_data.h"
#include "xmlsig/xml/identifiers.h"

namespace sv {

// Receives octets piece by piece, as they are made.
using OctetConsumer = std::function<void(const std::uint8_t* octets, std::size_t count)>;

// Hands the canonical form in UTF-8 to `consume` in pieces as it is written,
// so that a digest takes it without the whole form ever being held. The
// method is one of 1 to 4; `inclusivePrefixes` (blank-separated, "#default"
// for the default namespace) matters for the exclusive methods only.
void WriteCanonicalOctets(const XmlNodeData& data, TSvXMLCanonicalizationMethod method,
                          std::u16string_view inclusivePrefixes, const OctetConsumer& consume);

// The same, appended to `out`.
void AppendCanonicalOctets(const XmlNodeData& data, TSvXMLCanonicalizationMethod method,
                           std::u16string_view inclusivePrefixes, Octets& out);

// The same as text.
std::u16string CanonicalText(const XmlNodeData& data, TSvXMLCanonicalizationMethod method,
                             std::u16string_view inclusivePrefixes = {});

// What the DOM's GetXML, GetXMLExclusive and WriteNode write under methods 1
// to 4: the node canonically, inheriting from `context` (its parent element,
// or none) under the inclusive methods and taking `inclusivePrefixes` under
// the exclusive ones. GetXML has already run DeclareNamespaces on an element
// that is not exclusive-prepared.
std::u16string WriteCanonicalText(TSvXMLDOMNode& node, TSvXMLCanonicalizationMethod method,
                                  TSvXMLDOMElement* context, std::u16string_view inclusivePrefixes);

}  // namespace sv
