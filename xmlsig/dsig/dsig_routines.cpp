/*
 * Helpers shared by the signature code: mapping digest numbers to identifiers, hashing, base64
 * text, building text content, resolving local URIs, and finding elements by Id or by XML-DSig
 * name. They keep no state between calls. The two lookups walk the DOM and return the first match.
 */
#include "xmlsig/dsig/dsig_routines.h"

#include "xmlsig/core/errors.h"
#include "xmlsig/crypto/base64.h"
#include "xmlsig/crypto/sha1.h"
#include "xmlsig/dsig/dsig_identifiers.h"
#include "xmlsig/xml/dom_walk.h"

namespace sv {

namespace {

// The XmlDigestMethod number is the index, so the order here must match the enum from xdmMD5 to
// xdmRIPEMD160.
constexpr std::u16string_view kDigestURIs[] = {kDigestMD5URI,    kDigestSHA1URI,   kDigestSHA224URI,   kDigestSHA256URI,
                                               kDigestSHA384URI, kDigestSHA512URI, kDigestRIPEMD160URI};

}  // namespace

std::u16string_view DigestMethodURI(int method) {
  if (method < 0 || method > xdmRIPEMD160) return {};
  return kDigestURIs[method];
}

Octets HashOctets(const Octets& octets, int method) {
  // Only the low seven bits pick the algorithm, so 0x81 counts as xdmSHA1.
  if ((method & 0x7F) != xdmSHA1) throw ESvXMLSecurityError("Hash algorithm not supported.");
  const Sha1Digest digest = Sha1::Digest(octets.data(), octets.size());
  return Octets(digest.begin(), digest.end());
}

std::u16string EncodeBase64(const Octets& octets) {
  if (octets.empty()) return {};
  return AsciiToU16(Base64Encode(octets));
}

void SetTextContent(std::u16string_view text, TSvXMLDOMElement* element) {
  if (element == nullptr) throw ESvXMLError("No XML element available.");
  TSvXMLDOMDocument& document = *element->OwnerDocument();
  std::size_t start = 0;
  // flush appends the pending run text[start, end) as one text node; an empty run adds nothing.
  auto flush = [&](std::size_t end) {
    if (end > start) element->AppendChild(document.CreateTextNode(text.substr(start, end - start)));
  };
  for (std::size_t i = 0; i < text.size(); ++i) {
    const char16_t c = text[i];
    // For example, "a&b" becomes text "a", the entity reference amp, then text "b".
    if (c != u'&' && c != u'<' && c != 0) continue;
    flush(i);
    element->AppendChild(document.CreateEntityReference(c == u'&' ? u"amp" : c == u'<' ? u"lt" : u"0"));
    start = i + 1;
  }
  flush(text.size());
}

std::u16string ExtractLocalId(std::u16string_view uri) {
  if (uri.empty()) return {};
  if (uri[0] != u'#') throw ESvXMLError("Failed to extract Id (bad local URI).");
  std::u16string_view rest = uri.substr(1);
  constexpr std::u16string_view kXPointer = u"xpointer(id(";
  if (!rest.starts_with(kXPointer)) return std::u16string(rest);
  const std::size_t close = rest.find(u')');
  // The id runs up to the first ")" after the prefix, or to the end when there is none. Quotes are
  // then dropped, so "#xpointer(id('abc'))" gives abc.
  const std::u16string_view inner =
      rest.substr(kXPointer.size(), close == std::u16string_view::npos || close < kXPointer.size()
                                        ? std::u16string_view::npos
                                        : close - kXPointer.size());
  std::u16string id;
  for (char16_t c : inner)
    if (c != u'\'' && c != u'"') id.push_back(c);
  // An id that is empty after quote removal, such as the one in "#xpointer(id(''))", is refused.
  if (id.empty()) throw ESvXMLError("Failed to extract Id (bad local URI).");
  return id;
}

TSvXMLDOMElement* FindElementById(TSvXMLDOMElement* element, std::u16string_view id) {
  if (element == nullptr) return nullptr;
  // An element matches when its Id, id or ID attribute holds the value; the first of these
  // attributes present with that value settles it.
  auto matches = [id](const TSvXMLDOMElement& e) {
    for (std::u16string_view name : {u"Id", u"id", u"ID"})
      if (const TSvXMLDOMAttr* attr = e.GetAttributeNode(name); attr != nullptr && attr->GetNodeValue() == id)
        return true;
    return false;
  };
  TSvXMLDOMElement* found = nullptr;
  // Non-element nodes are skipped. A non-matching element is entered so that its descendants are
  // searched. The first match stops the walk, so the result is the first match in document order.
  WalkSubtreeGuided(*element, [&](TSvXMLDOMNode& node) {
    TSvXMLDOMElement* e = node.AsElement();
    if (e == nullptr) return WalkStep::Skip;
    if (!matches(*e)) return WalkStep::Enter;
    found = e;
    return WalkStep::Stop;
  });
  return found;
}

TSvXMLDOMElement* FindDSigChild(TSvXMLDOMElement* element, std::u16string_view localName) {
  if (element == nullptr) return nullptr;
  const std::u16string wanted = LowerAscii(localName);
  // The ds-prefix fallback applies only when ds has no namespace bound at the parent element.
  const bool dsUndeclared = element->LookupNamespaceURI(u"ds").empty();
  for (TSvXMLDOMElement* child = element->FirstChildElement(); child != nullptr; child = child->NextSiblingElement()) {
    // Names are compared after ASCII lower-casing, so "signedinfo" finds SignedInfo.
    if (LowerAscii(child->LocalName()) != wanted) continue;
    if (child->NamespaceURI() == kXMLDSigNamespace || (dsUndeclared && child->Prefix() == u"ds")) return child;
  }
  return nullptr;
}

}  // namespace sv
