// One X.509 certificate: its DER octets and what the engine reads from them
// (serial number, names, validity, public key, subject key identifier), with
// the private part that the platform key store attaches to it.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "xmlsig/core/datetime.h"
#include "xmlsig/core/persistent.h"
#include "xmlsig/core/text.h"
#include "xmlsig/crypto/asn1_tree.h"
#include "xmlsig/crypto/distinguished_name.h"
#include "xmlsig/crypto/key_material.h"

namespace sv {

struct AlgorithmIdentifier {
  Octets OID;         // content octets; empty when there is none
  Octets Parameters;  // DER of the parameters; empty when absent
};

struct TSvSubjectPublicKeyInfo {
  AlgorithmIdentifier Algorithm;
  Octets PublicKey;  // the BIT STRING's bits (for RSA: the DER of the RSAPublicKey)
  Octets Encoded;    // DER of the whole public-key info
};

struct TSvTBSCertificate {
  int Version = 3;
  Octets SerialNumber;
  AlgorithmIdentifier Signature;
  TDateTime NotBefore, NotAfter;
  TSvSubjectPublicKeyInfo SubjectPublicKeyInfo;
  Octets IssuerUniqueID, SubjectUniqueID;
  Asn1Position Position;  // of the to-be-signed SEQUENCE in the DER octets
};

// The name attributes the picker and the programs show.
struct X509NameFields {
  std::u16string countryName, stateOrProvinceName, localityName, organizationName, organizationalUnitName,
      commonName, emailAddress;
  bool operator==(const X509NameFields&) const = default;
};

struct X509Extension {
  Octets OID;
  bool Critical = false;
  Octets Value;  // the extnValue OCTET STRING's content
};

class TSvX509Certificate : public TPersistent {
public:
  static constexpr std::size_t kMaxEncodedSize = 32768;

  TSvX509Certificate();
  ~TSvX509Certificate() override;
  TSvX509Certificate(const TSvX509Certificate&) = delete;
  TSvX509Certificate& operator=(const TSvX509Certificate&) = delete;

  std::string ClassName() const override { return "TSvX509Certificate"; }
  // From another certificate: as CopyInto(*this, true) on the source.
  void Assign(const TPersistent* source) override;

  // Replaces the content by the certificate in the octets: DER, or base64
  // text of it (8-bit, or 16-bit little-endian characters) with CR/LF breaks.
  // Raises ESvX509Error "Certificate is too long" above kMaxEncodedSize DER
  // octets, ESvCertificateError "Invalid certificate data" for anything that
  // is not a certificate, EConvertError for an impossible date. A failed load
  // leaves the certificate empty.
  void LoadFromOctets(const std::uint8_t* octets, std::size_t length);
  void LoadFromOctets(const Octets& octets) { LoadFromOctets(octets.data(), octets.size()); }

  // Loads `other` from this certificate's DER, with a copy of the key
  // material; without `withPrivatePart` the copy holds the public key only.
  void CopyInto(TSvX509Certificate& other, bool withPrivatePart) const;

  // Empties everything read, the key material and its private part.
  void ResetContent();

  const Octets& EncodedOctets() const { return encoded_; }
  // INTEGER content as encoded (two's complement); an empty content reads 00.
  const Octets& SerialOctets() const { return tbs_.SerialNumber; }
  int Version() const { return tbs_.Version; }
  TDateTime NotBefore() const { return tbs_.NotBefore; }
  TDateTime NotAfter() const { return tbs_.NotAfter; }
  const X509NameFields& IssuerFields() const { return issuerFields_; }
  const X509NameFields& SubjectFields() const { return subjectFields_; }
  const TSvRelativeDistinguishedName& IssuerDN() const { return issuerDN_; }
  const TSvRelativeDistinguishedName& SubjectDN() const { return subjectDN_; }
  const TSvTBSCertificate& TBSCertificate() const { return tbs_; }
  const AlgorithmIdentifier& SignatureAlgorithm() const { return signatureAlgorithm_; }
  const Octets& SignatureValue() const { return signatureValue_; }

  const std::vector<X509Extension>& Extensions() const { return extensions_; }
  bool HasSubjectKeyIdentifier() const { return hasSubjectKeyIdentifier_; }
  const Octets& SubjectKeyIdentifier() const { return subjectKeyIdentifier_; }

  TSvKeyAlgorithmKind KeyAlgorithmKind() const;
  // The public key (RSA only), or none.
  const TSvKeyMaterial* PublicKeyData() const { return keyMaterial_.get(); }
  const TSvRSAKeyMaterial* RSAPublicKey() const { return dynamic_cast<const TSvRSAKeyMaterial*>(keyMaterial_.get()); }

  // The platform key store's operation for this certificate's private key.
  // Refused (false) when the certificate has no key material.
  bool AttachPrivateKey(std::shared_ptr<const PrivateKeyOperation> operation);
  bool PrivateKeyPresent() const { return keyMaterial_ && keyMaterial_->HasPrivatePart(); }
  std::shared_ptr<const PrivateKeyOperation> PrivateKey() const {
    return keyMaterial_ ? keyMaterial_->PrivatePart() : nullptr;
  }

  // Name of the store that handed the certificate out ("MY"); CopyInto keeps it.
  const std::u16string& StoreName() const { return storeName_; }
  void SetStoreName(std::u16string name) { storeName_ = std::move(name); }

private:
  void Parse();
  void ReadTBSCertificate(const TSvASN1ConstrainedTag& tbs);
  void ReadExtensions(const TSvASN1ConstrainedTag& extensions);
  void BuildKeyMaterial();

  Octets encoded_;
  TSvTBSCertificate tbs_;
  TSvRelativeDistinguishedName issuerDN_, subjectDN_;
  X509NameFields issuerFields_, subjectFields_;
  std::vector<X509Extension> extensions_;
  bool hasSubjectKeyIdentifier_ = false;
  Octets subjectKeyIdentifier_;
  AlgorithmIdentifier signatureAlgorithm_;
  Octets signatureValue_;
  std::unique_ptr<TSvKeyMaterial> keyMaterial_;
  std::u16string storeName_;
};

}  // namespace sv
