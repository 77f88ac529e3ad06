// The signature the document form makes, on its own: the library's signing
// step without the form, its picker and its index, so that the benchmarks
// time the very code that ships.
#pragma once

#include <string_view>

#include "xmlsig/crypto/x509_certificate.h"
#include "xmlsig/xml/dom_document.h"

namespace mdfe::signing {

// Signs `target`, whose Id is `id`, enveloped: one SHA-1 reference to "#id"
// with the enveloped-signature and Canonical XML 1.0 transforms, RSA-SHA1,
// X509Data holding only the X509Certificate of `certificate` in KeyInfo, and
// "#default" as the prefix list. The Signature goes last under the document element; returns
// it. Raises "No key data available." without a certificate, and
// "Erro ao tentar salvar assinatura. (...)" when it cannot be placed.
sv::TSvXMLDOMElement* SignElement(sv::TSvXMLDOMDocument& document, sv::TSvXMLDOMElement& target,
                                  std::u16string_view id, const sv::TSvX509Certificate* certificate);

// The digest SignElement's reference to `target` takes, as a verifier of
// the signature `enclosing` (which may be none) computes it: the
// enveloped-signature transform leaves that signature out.
sv::Octets ReferenceDigest(sv::TSvXMLDOMElement& target, std::u16string_view id,
                           const sv::TSvXMLDOMElement* enclosing);

}  // namespace mdfe::signing
