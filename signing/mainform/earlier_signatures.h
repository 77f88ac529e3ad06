// The signatures a document already carries for the element about to be
// signed: XML-DSig Signature elements, children of the document element,
// with a Reference to "#" + the element's Id. Signing again must never leave
// two of them (the schema and the authority refuse that), and must not
// replace one that still holds for the certificate of this signing: such a
// document is signed as it stands, and may be the authorized copy a carrier
// keeps.
#pragma once

#include <string_view>
#include <vector>

#include "xmlsig/core/text.h"
#include "xmlsig/crypto/x509_certificate.h"
#include "xmlsig/xml/dom_document.h"

namespace mdfe::signing {

struct EarlierSignatures {
  // All of them, in document order. A new signature replaces them all.
  std::vector<sv::TSvXMLDOMElement*> signatures;
  // The certificate (DER) of each one that still holds: its DigestValue is
  // the element's digest as it stands now, and its SignatureValue is the
  // signature of its SignedInfo by the key of a certificate its own KeyInfo
  // carries. One that does not hold is stale (the element was edited, the
  // signature or its certificate was altered): it is replaced whatever the
  // certificate of the new one.
  std::vector<sv::Octets> holdingCertificates;

  // Whether one of them holds and was made with `certificate`: signing
  // again with it would make the same signature.
  bool HeldBy(const sv::TSvX509Certificate* certificate) const;
};

// Signatures of other elements are none of these and stay as they are.
EarlierSignatures FindEarlierSignatures(sv::TSvXMLDOMDocument& document, sv::TSvXMLDOMElement& target,
                                        std::u16string_view id);

// Takes each of `signatures` out of the document.
void RemoveSignatures(const std::vector<sv::TSvXMLDOMElement*>& signatures);

}  // namespace mdfe::signing
