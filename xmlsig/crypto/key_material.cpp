/*
 * Maps public-key algorithm OIDs to a kind, and builds RSA key material from the DER of an
 * RSAPublicKey by parsing it into the tag tree and checking its shape. The RSA numbers are kept
 * exactly as the INTEGER contents read. Copies share the attached private-key operation unless it
 * is dropped.
 */
#include "xmlsig/crypto/key_material.h"

#include <algorithm>
#include <array>
#include <iterator>
#include <string_view>

#include "xmlsig/crypto/asn1_tree.h"
#include "xmlsig/crypto/oid.h"

namespace sv {

namespace {
struct KnownAlgorithm {
  std::string_view oid;
  TSvKeyAlgorithmKind kind;
};
constexpr KnownAlgorithm kKnownAlgorithms[] = {
    {"1.2.840.113549.1.1.1", TSvKeyAlgorithmKind::RSA},
    {"1.2.840.113549.1.1.10", TSvKeyAlgorithmKind::RSAPSS},
    {"1.2.840.113549.1.1.7", TSvKeyAlgorithmKind::RSAOAEP},
    {"1.2.840.10040.4.1", TSvKeyAlgorithmKind::DSA},
    {"1.3.14.3.2.12", TSvKeyAlgorithmKind::DSA},       // the older OIW identifier
    {"1.2.840.10045.2.1", TSvKeyAlgorithmKind::EC},
    {"1.2.840.10046.2.1", TSvKeyAlgorithmKind::DH},    // X9.42
    {"1.2.840.113549.1.3.1", TSvKeyAlgorithmKind::DH}, // PKCS #3
    {"1.2.643.2.2.20", TSvKeyAlgorithmKind::GOST94},
    {"1.2.643.2.2.19", TSvKeyAlgorithmKind::GOST2001},
};
}  // namespace

TSvKeyAlgorithmKind KeyAlgorithmKindOf(const Octets& oid) {
  // The identifiers above as octets, encoded once.
  static const std::array<Octets, std::size(kKnownAlgorithms)> oids = [] {
    // Runs once, on the first call, to encode every dotted identifier into content octets.
    std::array<Octets, std::size(kKnownAlgorithms)> encoded;
    for (std::size_t k = 0; k < encoded.size(); ++k) encoded[k] = OIDFromText(kKnownAlgorithms[k].oid);
    return encoded;
  }();
  // Empty octets mean no identifier, and anything unmatched is Other. Two entries map to DSA and
  // two to DH, so several OIDs share one kind.
  if (oid.empty()) return TSvKeyAlgorithmKind::None;
  for (std::size_t k = 0; k < oids.size(); ++k)
    if (oids[k] == oid) return kKnownAlgorithms[k].kind;
  return TSvKeyAlgorithmKind::Other;
}

std::unique_ptr<TSvRSAKeyMaterial> TSvRSAKeyMaterial::FromPublicKey(const Octets& rsaPublicKey,
                                                                    TSvKeyAlgorithmKind kind) {
  TSvASN1ConstrainedTag root;
  // Exactly one top-level tag is required, so octets trailing the SEQUENCE are refused.
  if (!root.LoadFromOctets(rsaPublicKey) || root.FieldCount() != 1) return nullptr;
  const TSvASN1ConstrainedTag* key = ConstrainedFieldAt(root, 0, asn1::kSequence);
  if (!key || key->FieldCount() != 2) return nullptr;
  const TSvASN1SimpleTag* modulus = SimpleFieldAt(*key, 0, asn1::kInteger);
  const TSvASN1SimpleTag* exponent = SimpleFieldAt(*key, 1, asn1::kInteger);
  if (!modulus || !exponent) return nullptr;
  // A non-negative, non-zero INTEGER: 00 C3 ... passes, 80 ... is negative and 00 00 is zero, so
  // both of those are refused.
  auto positive = [](const Octets& v) {
    return !v.empty() && (v[0] & 0x80) == 0 && std::any_of(v.begin(), v.end(), [](std::uint8_t o) { return o != 0; });
  };
  if (!positive(modulus->ContentOctets()) || !positive(exponent->ContentOctets())) return nullptr;
  return std::make_unique<TSvRSAKeyMaterial>(kind, modulus->ContentOctets(), exponent->ContentOctets());
}

std::unique_ptr<TSvKeyMaterial> TSvRSAKeyMaterial::Clone(bool withPrivatePart) const {
  // The copy constructor copies the shared_ptr, so both objects share one private-key operation;
  // dropping it below affects only the copy.
  auto copy = std::make_unique<TSvRSAKeyMaterial>(*this);
  if (!withPrivatePart) copy->AttachPrivatePart(nullptr);
  return copy;
}

}  // namespace sv
