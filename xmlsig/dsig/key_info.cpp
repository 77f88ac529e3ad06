/*
 * Builds the KeyInfo element of a signature from the key data a signer hands it. AddKeyData
 * refills the model: RSA data is only exported, while X.509 data is prepared and, when its
 * certificate carries an RSA public key and IncludeKeyValue is set, an owned RSA item is derived
 * from that key. SaveToXML then writes Id, KeyName, the owned items and the borrowed key data, in
 * that order, so a derived KeyValue comes before X509Data.
 */
#include "xmlsig/dsig/key_info.h"

#include "xmlsig/core/errors.h"
#include "xmlsig/dsig/dsig_identifiers.h"
#include "xmlsig/dsig/element_building.h"
#include "xmlsig/dsig/key_info_rsa.h"
#include "xmlsig/dsig/key_info_x509.h"

namespace sv {

TSvXMLKeyInfo::TSvXMLKeyInfo() : NamespaceURI(kXMLDSigNamespace) {}

TSvXMLKeyInfo::~TSvXMLKeyInfo() = default;

void TSvXMLKeyInfo::Clear() {
  TSvXMLCustomElement::Clear();
  KeyData = nullptr;
  items_.clear();
}

void TSvXMLKeyInfo::LoadFromXML(TSvXMLDOMElement*) { throw ESvXMLSecurityError("Reading KeyInfo is not supported."); }

int TSvXMLKeyInfo::Add(std::unique_ptr<TSvXMLKeyInfoItem> item) { return AppendOwned(items_, std::move(item)); }

void TSvXMLKeyInfo::Delete(int index) { DeleteOwned<ESvXMLError>(items_, index); }

TSvXMLKeyInfoItem& TSvXMLKeyInfo::Items(int index) const { return OwnedAt<ESvXMLError>(items_, index); }

bool TSvXMLKeyInfo::IsEmpty() const { return KeyName.empty() && Id.empty() && items_.empty() && KeyData == nullptr; }

void TSvXMLKeyInfo::AddKeyData(TSvXMLKeyInfoData* data) {
  // Clearing first drops any earlier key data and derived KeyValue, so repeated calls do not pile
  // up items.
  Clear();
  KeyData = data;
  if (auto* rsa = dynamic_cast<TSvXMLKeyInfoRSAData*>(data)) {
    rsa->Export();
    return;
  }
  auto* x509 = dynamic_cast<TSvXMLKeyInfoX509Data*>(data);
  if (x509 == nullptr) return;
  x509->Prepare();
  const TSvX509Certificate* certificate = x509->Certificate;
  if (certificate == nullptr || !x509->IncludeKeyValue) return;
  // A KeyValue from the certificate's public key; other key types add nothing.
  const TSvRSAKeyMaterial* key = certificate->RSAPublicKey();
  if (key == nullptr || !IsRSAKind(certificate->KeyAlgorithmKind())) return;
  // The derived item owns its own copy of the key, apart from the certificate.
  auto value = std::make_unique<TSvXMLKeyInfoRSAData>(true);
  value->SetKey(*key);
  Add(std::move(value));
}

TSvXMLDOMElement* TSvXMLKeyInfo::SaveToXML(TSvXMLDOMDocument* document, TSvXMLCustomFormatter* formatter) {
  TSvXMLDOMDocument& doc = RequireDocument<ESvXMLError>(document);
  RefuseFormatter(formatter);
  TSvXMLDOMElement* element = doc.CreateElementNS(NamespaceURI, ElementName);
  if (!Id.empty()) element->SetAttribute(u"Id", Id);
  if (!KeyName.empty()) AppendDSigTextElement(*element, u"KeyName", KeyName);
  for (const auto& item : items_)
    if (TSvXMLDOMNode* child = item->SaveToXML(&doc, nullptr)) element->AppendChild(child);
  if (KeyData != nullptr)
    if (TSvXMLDOMNode* child = KeyData->SaveToXML(&doc, nullptr)) element->AppendChild(child);
  BoundElement = element;
  return element;
}

}  // namespace sv
