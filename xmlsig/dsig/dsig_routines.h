// Routines the signature classes share: digest identifiers and hashing,
// base64 text, text content, local URIs and the lookup of elements by Id.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "xmlsig/core/text.h"
#include "xmlsig/xml/dom.h"

namespace sv {

// Digest method numbers of a reference.
enum XmlDigestMethod : std::uint8_t {
  xdmMD5 = 0,
  xdmSHA1 = 1,
  xdmSHA224 = 2,
  xdmSHA256 = 3,
  xdmSHA384 = 4,
  xdmSHA512 = 5,
  xdmRIPEMD160 = 6,
};

// The DigestMethod Algorithm identifier of a method number; empty outside 0..6.
std::u16string_view DigestMethodURI(int method);

// The digest of `octets` with the method number (only its low seven bits
// count). The engine computes SHA-1; every other number raises
// ESvXMLSecurityError "Hash algorithm not supported.".
Octets HashOctets(const Octets& octets, int method);

// Base64 on one line; empty octets give empty text.
std::u16string EncodeBase64(const Octets& octets);

// Appends `text` to the element as text nodes, with every "&", "<" and NUL
// as an entity-reference node of its own ("amp", "lt", "0").
// ESvXMLError "No XML element available." without an element.
void SetTextContent(std::u16string_view text, TSvXMLDOMElement* element);

// The Id a local URI names: "" for "", "abc" for "#abc" and for
// "#xpointer(id('abc'))". ESvXMLError "Failed to extract Id (bad local URI)."
// when the URI does not begin with "#".
std::u16string ExtractLocalId(std::u16string_view uri);

// The element itself or its first descendant in document order whose
// attribute Id, id or ID (tested in this order) equals `id`; none otherwise.
TSvXMLDOMElement* FindElementById(TSvXMLDOMElement* element, std::u16string_view id);

// The first child element with this local name (compared in lower case) in
// the XML-DSig namespace, or with the prefix ds when ds is not declared.
TSvXMLDOMElement* FindDSigChild(TSvXMLDOMElement* element, std::u16string_view localName);

}  // namespace sv
