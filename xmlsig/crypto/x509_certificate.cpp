/*
 * Turns DER or Base64 certificate octets into parsed fields and, for RSA keys, into key material.
 * LoadFromOctets clears the old content, decodes Base64 if the input is Base64 text, enforces the
 * size limit and keeps the DER in encoded_. Parse then walks a generic ASN.1 tree: the outer
 * three-part sequence, the to-be-signed fields through ReadTBSCertificate and ReadExtensions, the
 * signature, and last BuildKeyMaterial. Any failure clears all parsed state before the exception
 * leaves. CopyInto and Assign copy by re-parsing the source's encoded octets and cloning its key
 * material, with or without the private part.
 */
#include "xmlsig/crypto/x509_certificate.h"

#include <array>
#include <iterator>
#include <string_view>

#include "xmlsig/core/errors.h"
#include "xmlsig/crypto/base64.h"
#include "xmlsig/crypto/name_text.h"
#include "xmlsig/crypto/oid.h"
#include "xmlsig/crypto/x509_time.h"

namespace sv {

namespace {
// Every structural failure is raised with this one message, so callers cannot tell which check
// failed.
[[noreturn]] void Invalid() { throw ESvCertificateError("Invalid certificate data"); }

// Encoded once on first use and compared against each extension's OID.
const Octets& SubjectKeyIdentifierOID() {
  static const Octets oid = OIDFromText("2.5.29.14");
  return oid;
}

// The name attributes kept in the name records.
struct NameField {
  std::string_view oid;
  // Member pointer that lets one loop write each attribute into its own string field.
  std::u16string X509NameFields::*field;
};
constexpr NameField kNameFields[] = {
    {"2.5.4.3", &X509NameFields::commonName},
    {"2.5.4.6", &X509NameFields::countryName},
    {"2.5.4.7", &X509NameFields::localityName},
    {"2.5.4.8", &X509NameFields::stateOrProvinceName},
    {"2.5.4.10", &X509NameFields::organizationName},
    {"2.5.4.11", &X509NameFields::organizationalUnitName},
    {"1.2.840.113549.1.9.1", &X509NameFields::emailAddress},
};

// Clears the fields first, then scans every name entry against every known OID. A type that
// appears twice leaves the later value, and types not in the table are ignored.
void FillNameFields(const TSvRelativeDistinguishedName& name, X509NameFields& fields) {
  // The identifiers above as octets, encoded once.
  static const std::array<Octets, std::size(kNameFields)> oids = [] {
    std::array<Octets, std::size(kNameFields)> encoded;
    for (std::size_t k = 0; k < encoded.size(); ++k) encoded[k] = OIDFromText(kNameFields[k].oid);
    return encoded;
  }();
  fields = {};
  for (int i = 0; i < name.EntryCount(); ++i)
    for (std::size_t k = 0; k < oids.size(); ++k)
      if (oids[k] == name.EntryType(i)) fields.*kNameFields[k].field = RDNValueText(name, i);
}

// The OID is set only if field 0 really is an OID, otherwise it stays empty and maps to kind None.
// Field 1 is kept whole, tag included, whatever its type; any later fields are ignored.
void ReadAlgorithmIdentifier(const TSvASN1ConstrainedTag& sequence, AlgorithmIdentifier& id) {
  id = {};
  if (const TSvASN1SimpleTag* oid = SimpleFieldAt(sequence, 0, asn1::kOID)) id.OID = oid->ContentOctets();
  if (const TSvASN1CustomTag* parameters = sequence.FieldAt(1)) id.Parameters = parameters->EncodedOctets();
}

// Base64 certificates come as 8-bit text or as 16-bit little-endian text.
bool DecodeIfBase64(const std::uint8_t* octets, std::size_t length, Octets& decoded) {
  std::string text;
  bool wide = length >= 2 && length % 2 == 0;
  for (std::size_t i = 1; wide && i < length; i += 2) wide = octets[i] == 0;
  if (wide) {
    for (std::size_t i = 0; i < length; i += 2) text.push_back(static_cast<char>(octets[i]));
  } else {
    text.assign(reinterpret_cast<const char*>(octets), length);
  }
  if (text.empty() || !LooksLikeBase64(text)) return false;
  std::optional<Octets> result = Base64Decode(text);
  if (!result) Invalid();
  decoded = std::move(*result);
  return true;
}
}  // namespace

TSvX509Certificate::TSvX509Certificate() = default;
TSvX509Certificate::~TSvX509Certificate() = default;

// A non-certificate source goes to AssignError; a certificate source is copied with its private
// part.
void TSvX509Certificate::Assign(const TPersistent* source) {
  const auto* other = dynamic_cast<const TSvX509Certificate*>(source);
  if (!other) AssignError(source);
  other->CopyInto(*this, true);
}

// Clears everything parsed, including key material, but leaves storeName_, so a store name
// survives later loads.
void TSvX509Certificate::ResetContent() {
  encoded_.clear();
  tbs_ = {};
  issuerDN_.RemoveAll();
  subjectDN_.RemoveAll();
  issuerFields_ = {};
  subjectFields_ = {};
  extensions_.clear();
  hasSubjectKeyIdentifier_ = false;
  subjectKeyIdentifier_.clear();
  signatureAlgorithm_ = {};
  signatureValue_.clear();
  keyMaterial_.reset();
}

void TSvX509Certificate::LoadFromOctets(const std::uint8_t* octets, std::size_t length) {
  // A null pointer is read as empty input, which skips Base64 and then fails in Parse.
  if (octets == nullptr) length = 0;
  // Reset comes before the size check, so even a refused input leaves the certificate empty.
  ResetContent();
  Octets decoded;
  const bool base64 = length > 0 && DecodeIfBase64(octets, length, decoded);
  const std::uint8_t* der = base64 ? decoded.data() : octets;
  const std::size_t size = base64 ? decoded.size() : length;
  // Checked on the decoded DER size, so Base64 text cannot get past the limit.
  if (size > kMaxEncodedSize) throw ESvX509Error("Certificate is too long");
  encoded_.assign(der, der + size);
  try {
    Parse();
  } catch (...) {
    // No half-filled state survives a failed parse; the rethrow keeps the original error type.
    ResetContent();
    throw;
  }
}

void TSvX509Certificate::CopyInto(TSvX509Certificate& other, bool withPrivatePart) const {
  // Copying into itself changes only the private part, and only when it is to be dropped.
  if (&other == this) {
    if (!withPrivatePart && keyMaterial_) keyMaterial_->AttachPrivatePart(nullptr);
    return;
  }
  // The target re-parses the source's octets instead of copying fields, then its freshly built key
  // material is replaced by a clone of ours.
  if (encoded_.empty()) other.ResetContent();
  else other.LoadFromOctets(encoded_);
  other.storeName_ = storeName_;
  other.keyMaterial_ = keyMaterial_ ? keyMaterial_->Clone(withPrivatePart) : nullptr;
}

TSvKeyAlgorithmKind TSvX509Certificate::KeyAlgorithmKind() const {
  // Computed from the public-key algorithm OID on every call, so it is None after a reset.
  return KeyAlgorithmKindOf(tbs_.SubjectPublicKeyInfo.Algorithm.OID);
}

bool TSvX509Certificate::AttachPrivateKey(std::shared_ptr<const PrivateKeyOperation> operation) {
  // Fails for non-RSA kinds and for RSA keys that could not be built into key material.
  if (!keyMaterial_) return false;
  keyMaterial_->AttachPrivatePart(std::move(operation));
  return true;
}

void TSvX509Certificate::Parse() {
  TSvASN1ConstrainedTag root;
  // A root with no fields means the input held no DER at all.
  if (!root.LoadFromOctets(encoded_) || root.FieldCount() == 0) Invalid();
  const TSvASN1ConstrainedTag* certificate = ConstrainedFieldAt(root, 0, asn1::kSequence);
  // The certificate must have exactly tbs, algorithm and signature.
  if (!certificate || certificate->FieldCount() != 3) Invalid();
  const TSvASN1ConstrainedTag* tbs = ConstrainedFieldAt(*certificate, 0, asn1::kSequence);
  const TSvASN1ConstrainedTag* algorithm = ConstrainedFieldAt(*certificate, 1, asn1::kSequence);
  const TSvASN1SimpleTag* signature = SimpleFieldAt(*certificate, 2, asn1::kBitString);
  if (!tbs || !algorithm || !signature) Invalid();

  ReadTBSCertificate(*tbs);
  ReadAlgorithmIdentifier(*algorithm, signatureAlgorithm_);
  const Octets& bits = signature->ContentOctets();
  // The first octet is the unused-bits count; an empty BIT STRING leaves the signature empty.
  if (!bits.empty()) signatureValue_.assign(bits.begin() + 1, bits.end());
  BuildKeyMaterial();
}

void TSvX509Certificate::ReadTBSCertificate(const TSvASN1ConstrainedTag& tbs) {
  tbs_ = {};
  tbs_.Position = tbs.Position;

  std::size_t k = 0;
  // An explicit [0] holding one INTEGER sets the version to its first octet plus one, for example
  // 01 gives 2. Without it the version is 1, and k stays 0, so every later field index moves down
  // by one.
  const TSvASN1ConstrainedTag* version = ConstrainedFieldAt(tbs, 0, asn1::kContext0);
  if (version && version->FieldCount() == 1 && SimpleFieldAt(*version, 0, asn1::kInteger)) {
    tbs_.Version = SimpleFieldAt(*version, 0, asn1::kInteger)->ContentOctets()[0] + 1;
    k = 1;
  } else {
    tbs_.Version = 1;
  }

  const TSvASN1SimpleTag* serial = SimpleFieldAt(tbs, k, asn1::kInteger);
  if (!serial) Invalid();
  tbs_.SerialNumber = serial->ContentOctets();  // never empty: the tree reads 02 00 as 00

  const TSvASN1ConstrainedTag* signature = ConstrainedFieldAt(tbs, k + 1, asn1::kSequence);
  const TSvASN1ConstrainedTag* issuer = ConstrainedFieldAt(tbs, k + 2, asn1::kSequence);
  const TSvASN1ConstrainedTag* validity = ConstrainedFieldAt(tbs, k + 3, asn1::kSequence);
  const TSvASN1ConstrainedTag* subject = ConstrainedFieldAt(tbs, k + 4, asn1::kSequence);
  const TSvASN1ConstrainedTag* publicKeyInfo = ConstrainedFieldAt(tbs, k + 5, asn1::kSequence);
  // Validity must hold exactly two times.
  if (!signature || !issuer || !validity || validity->FieldCount() != 2 || !subject || !publicKeyInfo) Invalid();

  ReadAlgorithmIdentifier(*signature, tbs_.Signature);
  ReadNameInto(*issuer, issuerDN_);
  FillNameFields(issuerDN_, issuerFields_);
  // May throw a convert error for a well-formed time whose date or time is out of range.
  tbs_.NotBefore = ReadCertificateTime(*validity->FieldAt(0));
  tbs_.NotAfter = ReadCertificateTime(*validity->FieldAt(1));
  ReadNameInto(*subject, subjectDN_);
  FillNameFields(subjectDN_, subjectFields_);

  // Subject public-key info: the algorithm and the key bits.
  const TSvASN1ConstrainedTag* keyAlgorithm = ConstrainedFieldAt(*publicKeyInfo, 0, asn1::kSequence);
  const TSvASN1SimpleTag* keyBits = SimpleFieldAt(*publicKeyInfo, 1, asn1::kBitString);
  if (publicKeyInfo->FieldCount() != 2 || !keyAlgorithm || !keyBits) Invalid();
  TSvSubjectPublicKeyInfo& info = tbs_.SubjectPublicKeyInfo;
  ReadAlgorithmIdentifier(*keyAlgorithm, info.Algorithm);
  info.Encoded = publicKeyInfo->EncodedOctets();
  const Octets& bits = keyBits->ContentOctets();
  if (bits.empty()) Invalid();  // the unused-bits count, which always reads as zero
  info.PublicKey.assign(bits.begin() + 1, bits.end());
  const TSvKeyAlgorithmKind kind = KeyAlgorithmKindOf(info.Algorithm.OID);
  // RSA, DSA, DH and GOST keys must load as a DER tree with at least one field; their content is
  // not checked further here.
  if (kind != TSvKeyAlgorithmKind::EC && kind != TSvKeyAlgorithmKind::Other && kind != TSvKeyAlgorithmKind::None) {
    TSvASN1ConstrainedTag key;
    if (!key.LoadFromOctets(info.PublicKey) || key.FieldCount() == 0) Invalid();
  }

  // Optional fields, in this order: issuer and subject unique identifiers, extensions.
  std::size_t p = k + 6;
  // Matches only if field p has the given tag; such an id requires version 2 or higher, and p
  // advances only on a match.
  auto uniqueId = [&](std::uint8_t tag, Octets& out) {
    const TSvASN1SimpleTag* id = SimpleFieldAt(tbs, p, tag);
    if (!id) return;
    if (tbs_.Version < 2) Invalid();
    const Octets& c = id->ContentOctets();
    if (!c.empty()) out.assign(c.begin() + 1, c.end());  // without the unused-bits octet
    ++p;
  };
  // The issuer id is tried before the subject id, so a subject id placed first leaves the issuer
  // id unmatched.
  uniqueId(asn1::kContext1Primitive, tbs_.IssuerUniqueID);
  uniqueId(asn1::kContext2Primitive, tbs_.SubjectUniqueID);
  if (const TSvASN1ConstrainedTag* extensions = ConstrainedFieldAt(tbs, p, asn1::kContext3)) {
    // Extensions require version 3 and a single list inside the [3] wrapper.
    if (tbs_.Version <= 2 || extensions->FieldCount() != 1) Invalid();
    const TSvASN1ConstrainedTag* list = ConstrainedFieldAt(*extensions, 0, asn1::kSequence);
    if (!list) Invalid();
    ReadExtensions(*list);
    ++p;
  }
  // Anything unmatched, such as ids in the wrong order or a field after the extensions, fails the
  // load.
  if (p < tbs.FieldCount()) Invalid();
}

void TSvX509Certificate::ReadExtensions(const TSvASN1ConstrainedTag& list) {
  // Each extension must be OID, an optional BOOLEAN and an OCTET STRING, and nothing else.
  for (std::size_t i = 0; i < list.FieldCount(); ++i) {
    const TSvASN1ConstrainedTag* extension = ConstrainedFieldAt(list, i, asn1::kSequence);
    if (!extension) Invalid();
    const TSvASN1SimpleTag* oid = SimpleFieldAt(*extension, 0, asn1::kOID);
    if (!oid) Invalid();
    std::size_t next = 1;
    X509Extension e;
    e.OID = oid->ContentOctets();
    if (const TSvASN1SimpleTag* critical = SimpleFieldAt(*extension, next, asn1::kBoolean)) {
      // Only a single FF octet counts as critical; any other BOOLEAN content reads as not
      // critical.
      e.Critical = critical->ContentOctets().size() == 1 && critical->ContentOctets()[0] == 0xFF;
      ++next;
    }
    const TSvASN1SimpleTag* value = SimpleFieldAt(*extension, next, asn1::kOctetString);
    if (!value || extension->FieldCount() != next + 1) Invalid();
    e.Value = value->ContentOctets();

    // The value must itself be one OCTET STRING; a malformed value is kept as an extension but
    // sets no identifier, and a second such extension overwrites the first.
    if (e.OID == SubjectKeyIdentifierOID()) {
      // KeyIdentifier ::= OCTET STRING, inside the extension's value.
      TSvASN1ConstrainedTag inner;
      if (inner.LoadFromOctets(e.Value) && inner.FieldCount() == 1)
        if (const TSvASN1SimpleTag* id = SimpleFieldAt(inner, 0, asn1::kOctetString)) {
          hasSubjectKeyIdentifier_ = true;
          subjectKeyIdentifier_ = id->ContentOctets();
        }
    }
    // Extensions are kept in order, duplicates included.
    extensions_.push_back(std::move(e));
  }
}

void TSvX509Certificate::BuildKeyMaterial() {
  // A key that cannot be built leaves the certificate without key material.
  const TSvKeyAlgorithmKind kind = KeyAlgorithmKind();
  // Only RSA kinds get key material; the other kinds keep the empty material ResetContent left.
  if (IsRSAKind(kind)) keyMaterial_ = TSvRSAKeyMaterial::FromPublicKey(tbs_.SubjectPublicKeyInfo.PublicKey, kind);
}

}  // namespace sv
