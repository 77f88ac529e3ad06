/*
 * Adds by hand what a document built through a binding lacks before schema validation.
 * AppendDSigSignature appends a complete XML-DSig Signature tree to an element. PlaceModalIn
 * copies a modal document's root under infModal.
 */
#include "model/mdfe_v300/tests/schema_ready.h"

#include <string>

namespace mdfe::test {

namespace {
constexpr char16_t kDSigNamespace[] = u"http://www.w3.org/2000/09/xmldsig#";
}

void AppendDSigSignature(sv::TSvXMLDOMElement& parent, std::u16string_view referencedId) {
  sv::TSvXMLDOMDocument& dom = *parent.OwnerDocument();
  // The helper creates an element in the XML-DSig namespace and appends it as the last child of
  // `into`, so sibling order follows call order.
  auto element = [&](sv::TSvXMLDOMElement* into, std::u16string_view name) {
    sv::TSvXMLDOMElement* el = dom.CreateElementNS(kDSigNamespace, name);
    into->AppendChild(el);
    return el;
  };
  sv::TSvXMLDOMElement* signature = dom.CreateElementNS(kDSigNamespace, u"Signature");
  // Signature carries its own default-namespace declaration because it differs from the MDF-e
  // namespace of its parent.
  signature->SetAttributeNS(u"", u"xmlns", kDSigNamespace);
  parent.AppendChild(signature);
  sv::TSvXMLDOMElement* signedInfo = element(signature, u"SignedInfo");
  element(signedInfo, u"CanonicalizationMethod")
      ->SetAttribute(u"Algorithm", u"http://www.w3.org/TR/2001/REC-xml-c14n-20010315");
  element(signedInfo, u"SignatureMethod")->SetAttribute(u"Algorithm", u"http://www.w3.org/2000/09/xmldsig#rsa-sha1");
  sv::TSvXMLDOMElement* reference = element(signedInfo, u"Reference");
  // An id of "MDFe1" gives the URI "#MDFe1".
  reference->SetAttribute(u"URI", u"#" + std::u16string(referencedId));
  sv::TSvXMLDOMElement* transforms = element(reference, u"Transforms");
  element(transforms, u"Transform")
      ->SetAttribute(u"Algorithm", u"http://www.w3.org/2000/09/xmldsig#enveloped-signature");
  element(transforms, u"Transform")->SetAttribute(u"Algorithm", u"http://www.w3.org/TR/2001/REC-xml-c14n-20010315");
  element(reference, u"DigestMethod")->SetAttribute(u"Algorithm", u"http://www.w3.org/2000/09/xmldsig#sha1");
  // The digest, signature value and certificate are fixed texts, and nothing here computes them
  // from the document.
  element(reference, u"DigestValue")->SetText(u"2jmj7l5rSw0yVb/vlWAYkK/YBwk=");
  element(signature, u"SignatureValue")->SetText(u"c2lnbmF0dXJl");
  element(element(element(signature, u"KeyInfo"), u"X509Data"), u"X509Certificate")->SetText(u"Y2VydGlmaWNhdGU=");
}

void PlaceModalIn(sv::TSvXMLDOMElement& infModal, sv::TSvXMLDOMElement& modalRoot) {
  // The deep clone is created in infModal's document so it can be appended there.
  sv::TSvXMLDOMNode* copy = modalRoot.CloneNode(true, infModal.OwnerDocument());
  copy->AsElement()->RemoveAttribute(u"xmlns:");  // the MDF-e root declares the namespace already
  infModal.AppendChild(copy);
}

}  // namespace mdfe::test
