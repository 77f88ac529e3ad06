/*
 * Writes the X509Data of a signing certificate. Prepare runs before SaveToXML (the KeyInfo model's
 * AddKeyData does so): it rebuilds the issuer-serial entries, subject names and subject key
 * identifiers from Certificate. SaveToXML writes only these lists plus the certificate and the
 * CRL, each part gated by one bit of ContentFlags. Each X509IssuerSerial is its own element model,
 * which formats the issuer name and the serial number.
 */
#include "xmlsig/dsig/key_info_x509.h"

#include "xmlsig/core/errors.h"
#include "xmlsig/crypto/name_text.h"
#include "xmlsig/crypto/serial_number.h"
#include "xmlsig/dsig/dsig_routines.h"
#include "xmlsig/dsig/element_building.h"

namespace sv {

TSvXMLIssuerSerial::TSvXMLIssuerSerial(const TSvRelativeDistinguishedName& issuer, Octets serialNumber)
    : IssuerName(issuer), SerialNumber(std::move(serialNumber)) {}

void TSvXMLIssuerSerial::Clear() {
  TSvXMLCustomElement::Clear();
  IssuerName.RemoveAll();
  SerialNumber.clear();
}

void TSvXMLIssuerSerial::LoadFromXML(TSvXMLDOMElement*) {
  throw ESvXMLSecurityError("Reading X509IssuerSerial is not supported.");
}

TSvXMLDOMElement* TSvXMLIssuerSerial::SaveToXML(TSvXMLDOMDocument* document, TSvXMLCustomFormatter* formatter) {
  TSvXMLDOMDocument& doc = RequireDocument<ESvXMLError>(document);
  RefuseFormatter(formatter);
  TSvXMLDOMElement* element = NewDSigElement(doc, ElementName);
  AppendDSigTextElement(*element, u"X509IssuerName", DistinguishedNameText(IssuerName));
  // The serial is written in decimal, or in hexadecimal when HexSerialNumber is set, which the
  // owning X509Data does before each save.
  AppendDSigTextElement(*element, u"X509SerialNumber", SerialNumberText(SerialNumber, HexSerialNumber));
  BoundElement = element;
  return element;
}

TSvXMLKeyInfoX509Data::TSvXMLKeyInfoX509Data(bool ownsData) : TSvXMLKeyInfoAsymmetricData(ownsData) {}

TSvXMLKeyInfoX509Data::~TSvXMLKeyInfoX509Data() = default;

void TSvXMLKeyInfoX509Data::AdoptCertificate(std::unique_ptr<TSvX509Certificate> certificate) {
  // Replacing owned_ frees any certificate adopted before, and Certificate is pointed at the new
  // one.
  owned_ = std::move(certificate);
  Certificate = owned_.get();
  OwnsData = true;
}

void TSvXMLKeyInfoX509Data::Prepare() {
  IssuerSerials.clear();
  SubjectNames.clear();
  SubjectKeyIdentifiers.clear();
  // Without a certificate the three lists stay empty.
  if (Certificate == nullptr) return;
  IssuerSerials.push_back(std::make_unique<TSvXMLIssuerSerial>(Certificate->IssuerDN(), Certificate->SerialOctets()));
  SubjectNames.push_back(Certificate->SubjectDN());
  if (Certificate->HasSubjectKeyIdentifier()) SubjectKeyIdentifiers.push_back(Certificate->SubjectKeyIdentifier());
}

TSvXMLDOMNode* TSvXMLKeyInfoX509Data::SaveToXML(TSvXMLDOMDocument* document, TSvXMLCustomFormatter* formatter) {
  TSvXMLDOMDocument& doc = RequireDocument<ESvXMLError>(document);
  RefuseFormatter(formatter);
  TSvXMLDOMElement* element = NewDSigElement(doc, u"X509Data");
  // With the default flags 13 (1 | 4 | 8) the output holds issuer-serial, subject name and
  // certificate; X509SKI needs bit 2 and X509CRL needs bit 16 added.
  if ((ContentFlags & kIssuerSerial) != 0)
    for (const auto& entry : IssuerSerials) {
      // The data-wide HexSerialNumbers setting overrides each entry's own flag on every save.
      entry->HexSerialNumber = HexSerialNumbers;
      element->AppendChild(entry->SaveToXML(&doc, nullptr));
    }
  if ((ContentFlags & kSubjectName) != 0)
    for (const auto& name : SubjectNames) AppendDSigTextElement(*element, u"X509SubjectName", DistinguishedNameText(name));
  if ((ContentFlags & kSKI) != 0)
    for (const auto& ski : SubjectKeyIdentifiers) AppendDSigTextElement(*element, u"X509SKI", EncodeBase64(ski));
  if ((ContentFlags & kCertificate) != 0 && Certificate != nullptr)
    AppendDSigTextElement(*element, u"X509Certificate", EncodeBase64(Certificate->EncodedOctets()));
  if ((ContentFlags & kCRL) != 0 && !CRL.empty()) AppendDSigTextElement(*element, u"X509CRL", EncodeBase64(CRL));
  return element;
}

}  // namespace sv
