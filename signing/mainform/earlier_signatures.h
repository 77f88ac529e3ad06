// The signatures a document already carries for the element about to be
// signed: XML-DSig Signature elements, children of the document element,
// with a Reference to "#" + the element's Id. Signing again must never leave
// two of them (the schema and the authority refuse that), and must not
// replace one that still matches the element: such a document is signed as
// it stands, and may be the authorized copy a carrier keeps.
#pragma once

#include <string_view>
#include <vector>

#include "xmlsig/xml/dom_document.h"

namespace mdfe::signing {

struct EarlierSignatures {
  // One of them still matches the element as it stands now (its
  // DigestValue is the element's digest): nothing is to be signed.
  bool current = false;
  // All of them, in document order; when none is current, they are stale
  // (the element was edited after signing) and the new signature replaces them.
  std::vector<sv::TSvXMLDOMElement*> signatures;
};

// Signatures of other elements are none of these and stay as they are.
EarlierSignatures FindEarlierSignatures(sv::TSvXMLDOMDocument& document, sv::TSvXMLDOMElement& target,
                                        std::u16string_view id);

// Takes each of `signatures` out of the document.
void RemoveSignatures(const std::vector<sv::TSvXMLDOMElement*>& signatures);

}  // namespace mdfe::signing
