#include "signing/mainform/earlier_signatures.h"

#include <algorithm>
#include <exception>
#include <optional>
#include <string>

#include "platform/certstore/signature_check.h"
#include "signing/mainform/sign_element.h"
#include "xmlsig/core/text.h"
#include "xmlsig/crypto/base64.h"
#include "xmlsig/crypto/sha1.h"
#include "xmlsig/dsig/c14n_transform.h"
#include "xmlsig/dsig/dsig_identifiers.h"
#include "xmlsig/xml/canonical_xml.h"
#include "xmlsig/xml/dom.h"

namespace mdfe::signing {

namespace {

sv::TSvXMLDOMElement* DSigChild(const sv::TSvXMLDOMElement& parent, std::u16string_view name) {
  return parent.FindChildElement(name, sv::kXMLDSigNamespace);
}

// The text of an element, without the white space around it.
std::string TextOf(const sv::TSvXMLDOMElement& element) {
  std::u16string text;
  for (const sv::TSvXMLDOMNode* child = element.FirstChild(); child; child = child->NextSibling())
    if (child->NodeType() == sv::XmlNodeType::Text) text += child->RawValue();
  std::string bytes = sv::U16ToUtf8(text);
  std::erase_if(bytes, [](char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; });
  return bytes;
}

// The signature's Reference to `uri`; none when it has none.
const sv::TSvXMLDOMElement* ReferenceOf(const sv::TSvXMLDOMElement& signature, std::u16string_view uri) {
  const sv::TSvXMLDOMElement* signedInfo = DSigChild(signature, u"SignedInfo");
  if (!signedInfo) return nullptr;
  for (const sv::TSvXMLDOMElement* reference = signedInfo->FirstChildElement(); reference;
       reference = reference->NextSiblingElement()) {
    if (reference->LocalName() != u"Reference" || reference->NamespaceURI() != sv::kXMLDSigNamespace) continue;
    const sv::TSvXMLDOMAttr* attribute = reference->GetAttributeNode(u"URI");
    if (attribute && attribute->GetNodeValue() == uri) return reference;
  }
  return nullptr;
}

// Whether the child `name` of SignedInfo names `algorithm`.
bool Names(const sv::TSvXMLDOMElement& signedInfo, std::u16string_view name, std::u16string_view algorithm) {
  const sv::TSvXMLDOMElement* method = DSigChild(signedInfo, name);
  return method && method->GetAttribute(u"Algorithm") == algorithm;
}

// The SHA-1 digest of the canonical SignedInfo, read in its place (the
// declarations in scope at the Signature take part); none unless it names
// the two methods an MDF-e signature may use, Canonical XML 1.0 and
// RSA-SHA1: the schema fixes both, so a signature under others is no
// signature of an MDF-e anyway.
std::optional<sv::Octets> SignedInfoDigest(sv::TSvXMLDOMElement& signature) {
  sv::TSvXMLDOMElement* signedInfo = DSigChild(signature, u"SignedInfo");
  if (!signedInfo || !Names(*signedInfo, u"CanonicalizationMethod", sv::CanonicalizationMethodURI(sv::xcmCanon)) ||
      !Names(*signedInfo, u"SignatureMethod", sv::kSignatureRSASHA1URI))
    return std::nullopt;
  sv::Sha1 sha1;
  sv::XmlNodeData data;
  data.Node = signedInfo;
  sv::WriteCanonicalOctets(data, sv::xcmCanon, {},
                           [&](const std::uint8_t* octets, std::size_t count) { sha1.Update(octets, count); });
  const sv::Sha1Digest digest = sha1.Final();
  return sv::Octets(digest.begin(), digest.end());
}

// The certificate (DER) among those of the signature's KeyInfo whose key made
// its SignatureValue; none when no certificate there did.
std::optional<sv::Octets> SigningCertificate(sv::TSvXMLDOMElement& signature) {
  const std::optional<sv::Octets> digest = SignedInfoDigest(signature);
  const sv::TSvXMLDOMElement* value = DSigChild(signature, u"SignatureValue");
  const sv::TSvXMLDOMElement* keyInfo = DSigChild(signature, u"KeyInfo");
  if (!digest || !value || !keyInfo) return std::nullopt;
  const std::optional<sv::Octets> signatureValue = sv::Base64Decode(TextOf(*value));
  if (!signatureValue) return std::nullopt;
  for (const sv::TSvXMLDOMElement* data = keyInfo->FirstChildElement(); data; data = data->NextSiblingElement()) {
    if (data->LocalName() != u"X509Data" || data->NamespaceURI() != sv::kXMLDSigNamespace) continue;
    for (const sv::TSvXMLDOMElement* item = data->FirstChildElement(); item; item = item->NextSiblingElement()) {
      if (item->LocalName() != u"X509Certificate" || item->NamespaceURI() != sv::kXMLDSigNamespace) continue;
      const std::optional<sv::Octets> der = sv::Base64Decode(TextOf(*item));
      if (!der) continue;
      sv::TSvX509Certificate certificate;
      try {
        certificate.LoadFromOctets(*der);
      } catch (const std::exception&) {
        continue;  // no certificate: it verifies nothing
      }
      const sv::TSvRSAKeyMaterial* key = certificate.RSAPublicKey();
      if (key && platform::RsaSignatureHolds(*key, sv::HashAlgorithm::SHA1, *digest, *signatureValue))
        return certificate.EncodedOctets();
    }
  }
  return std::nullopt;
}

}  // namespace

bool EarlierSignatures::HeldBy(const sv::TSvX509Certificate* certificate) const {
  return certificate != nullptr &&
         std::find(holdingCertificates.begin(), holdingCertificates.end(), certificate->EncodedOctets()) !=
             holdingCertificates.end();
}

EarlierSignatures FindEarlierSignatures(sv::TSvXMLDOMDocument& document, sv::TSvXMLDOMElement& target,
                                        std::u16string_view id) {
  EarlierSignatures found;
  const sv::TSvXMLDOMElement* root = document.DocumentElement();
  if (!root) return found;
  const std::u16string uri = std::u16string(u"#").append(id);
  for (sv::TSvXMLDOMElement* child = root->FirstChildElement(); child; child = child->NextSiblingElement()) {
    if (child->LocalName() != u"Signature" || child->NamespaceURI() != sv::kXMLDSigNamespace) continue;
    const sv::TSvXMLDOMElement* reference = ReferenceOf(*child, uri);
    if (!reference) continue;
    found.signatures.push_back(child);
    // The digest first: it is the cheaper check, and an edited element fails it.
    const sv::TSvXMLDOMElement* digestValue = DSigChild(*reference, u"DigestValue");
    if (!digestValue) continue;
    const std::optional<sv::Octets> stored = sv::Base64Decode(TextOf(*digestValue));
    if (!stored || *stored != ReferenceDigest(target, id, child)) continue;
    if (std::optional<sv::Octets> signer = SigningCertificate(*child))
      found.holdingCertificates.push_back(std::move(*signer));
  }
  return found;
}

void RemoveSignatures(const std::vector<sv::TSvXMLDOMElement*>& signatures) {
  for (sv::TSvXMLDOMElement* signature : signatures)
    if (sv::TSvXMLDOMNode* parent = signature->ParentNode()) parent->RemoveChild(signature);
}

}  // namespace mdfe::signing
