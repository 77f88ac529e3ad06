#include "signing/mainform/sign_element.h"

#include <exception>
#include <memory>
#include <string>

#include "xmlsig/core/errors.h"
#include "xmlsig/core/text.h"
#include "xmlsig/dsig/dsig.h"

namespace mdfe::signing {

namespace {

// One SHA-1 reference to "#id" with the enveloped-signature and Canonical XML 1.0 transforms.
std::unique_ptr<sv::TSvXMLReference> ReferenceTo(sv::TSvXMLDOMElement& target, std::u16string_view id) {
  auto reference = std::make_unique<sv::TSvXMLReference>();
  reference->DigestMethod = 1;  // SHA-1
  reference->URINode = &target;
  reference->SetURI(std::u16string(u"#").append(id));
  reference->TransformChain().Add(std::make_unique<sv::TSvXMLEnvelopedSignatureTransform>());
  reference->TransformChain().Add(std::make_unique<sv::TSvXMLC14NTransform>());
  return reference;
}

}  // namespace

sv::Octets ReferenceDigest(sv::TSvXMLDOMElement& target, std::u16string_view id,
                           const sv::TSvXMLDOMElement* enclosing) {
  return ReferenceTo(target, id)->UpdateDigestValue(enclosing);
}

sv::TSvXMLDOMElement* SignElement(sv::TSvXMLDOMDocument& document, sv::TSvXMLDOMElement& target,
                                  std::u16string_view id, const sv::TSvX509Certificate* certificate) {
  sv::TSvXMLReferenceList references;  // owns its reference
  references.Add(ReferenceTo(target, id));

  sv::TSvXMLSigner signer;
  signer.SignatureType = sv::xstEnveloped;
  signer.SetCanonicalizationMethod(sv::xcmCanon);
  signer.SignatureMethodType = sv::xmtSig;
  signer.SignatureMethod = sv::xsmRSA_SHA1;
  signer.IncludeKey = true;
  signer.References = &references;

  // The key data only points at the certificate, which outlives the signing.
  std::unique_ptr<sv::TSvXMLKeyInfoX509Data> keyData;
  if (certificate) {
    keyData = std::make_unique<sv::TSvXMLKeyInfoX509Data>(false);
    keyData->Certificate = certificate;
    // The certificate alone: the form's signatures carry no KeyValue,
    // X509IssuerSerial or X509SubjectName, so none is built only to go.
    keyData->ContentFlags = sv::TSvXMLKeyInfoX509Data::kCertificate;
    keyData->IncludeKeyValue = false;
    signer.KeyData = keyData.get();
  }
  signer.UpdateReferencesDigest();
  signer.GenerateSignature();  // "No key data available." without a certificate
  signer.Signature()->NamespacePrefixList = u"#default";

  sv::TSvXMLDOMNode* placement = document.DocumentElement();
  try {
    signer.Save(placement);
  } catch (const std::exception& e) {
    throw sv::ESvXMLError(sv::FormatMessage("Erro ao tentar salvar assinatura. (%s)", {e.what()}));
  }
  return signer.Signature()->BoundElement;
}

}  // namespace mdfe::signing
