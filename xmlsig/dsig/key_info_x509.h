// X509Data: the signing certificate, its issuer and serial number, its
// subject name, and optionally its subject key identifier and a CRL.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "xmlsig/core/text.h"
#include "xmlsig/crypto/distinguished_name.h"
#include "xmlsig/crypto/x509_certificate.h"
#include "xmlsig/dsig/key_info.h"

namespace sv {

// X509IssuerSerial: the issuer's name and the certificate's serial number.
class TSvXMLIssuerSerial : public TSvXMLCustomElement {
public:
  TSvXMLIssuerSerial() = default;
  TSvXMLIssuerSerial(const TSvRelativeDistinguishedName& issuer, Octets serialNumber);

  void Clear() override;
  // Reading is not supported: signatures are only made here.
  void LoadFromXML(TSvXMLDOMElement* element) override;
  using TSvXMLCustomElement::SaveToXML;
  TSvXMLDOMElement* SaveToXML(TSvXMLDOMDocument* document, TSvXMLCustomFormatter* formatter) override;

  std::u16string ElementName = u"X509IssuerSerial";
  std::u16string Prefix = u"ds";
  TSvRelativeDistinguishedName IssuerName;
  Octets SerialNumber;        // INTEGER content octets
  bool HexSerialNumber = false;  // "0" followed by hexadecimal digits instead of decimal
};

class TSvXMLKeyInfoX509Data : public TSvXMLKeyInfoAsymmetricData {
public:
  // What SaveToXML writes.
  static constexpr std::uint8_t kIssuerSerial = 1;
  static constexpr std::uint8_t kSKI = 2;
  static constexpr std::uint8_t kSubjectName = 4;
  static constexpr std::uint8_t kCertificate = 8;
  static constexpr std::uint8_t kCRL = 16;

  // Content flags 13 (issuer and serial, subject name, certificate), with a KeyValue.
  explicit TSvXMLKeyInfoX509Data(bool ownsData);
  ~TSvXMLKeyInfoX509Data() override;

  // Gives the data a certificate to own (OwnsData becomes true).
  void AdoptCertificate(std::unique_ptr<TSvX509Certificate> certificate);

  // Fills the entries from the certificate: one issuer-serial entry, one
  // subject name and, when the certificate has one, its key identifier.
  void Prepare();
  // X509Data with, by content flag and in this order: X509IssuerSerial,
  // X509SubjectName, X509SKI, X509Certificate, X509CRL.
  TSvXMLDOMNode* SaveToXML(TSvXMLDOMDocument* document, TSvXMLCustomFormatter* formatter) override;

  // The signing certificate; the caller's unless adopted.
  const TSvX509Certificate* Certificate = nullptr;
  std::uint8_t ContentFlags = kIssuerSerial | kSubjectName | kCertificate;
  bool IncludeKeyValue = true;
  bool HexSerialNumbers = false;
  Octets CRL;

  // Entries built by Prepare.
  std::vector<std::unique_ptr<TSvXMLIssuerSerial>> IssuerSerials;
  std::vector<TSvRelativeDistinguishedName> SubjectNames;
  std::vector<Octets> SubjectKeyIdentifiers;

private:
  std::unique_ptr<TSvX509Certificate> owned_;
};

}  // namespace sv
