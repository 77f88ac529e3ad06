// Key material of a certificate: the public key read from its public-key
// info, and optionally the private part that the platform key store attached.
// Only RSA keys are built; other kinds are known by their identifier alone.
#pragma once

#include <memory>

#include "xmlsig/core/text.h"
#include "xmlsig/crypto/private_key.h"

namespace sv {

enum class TSvKeyAlgorithmKind {
  None,       // no algorithm identifier
  RSA,
  RSAPSS,
  RSAOAEP,
  DSA,
  EC,
  DH,
  GOST94,     // GOST R 34.10-94
  GOST2001,   // GOST R 34.10-2001
  Other,      // an identifier of none of the kinds above
};

// Kind of a public-key algorithm OID (content octets); Other for unknown OIDs.
TSvKeyAlgorithmKind KeyAlgorithmKindOf(const Octets& oid);
inline bool IsRSAKind(TSvKeyAlgorithmKind k) {
  return k == TSvKeyAlgorithmKind::RSA || k == TSvKeyAlgorithmKind::RSAPSS || k == TSvKeyAlgorithmKind::RSAOAEP;
}

class TSvKeyMaterial {
public:
  virtual ~TSvKeyMaterial() = default;

  TSvKeyAlgorithmKind Kind() const { return kind_; }

  bool HasPrivatePart() const { return privatePart_ != nullptr; }
  const std::shared_ptr<const PrivateKeyOperation>& PrivatePart() const { return privatePart_; }
  void AttachPrivatePart(std::shared_ptr<const PrivateKeyOperation> operation) {
    privatePart_ = std::move(operation);
  }

  // A copy; without `withPrivatePart` only the public part.
  virtual std::unique_ptr<TSvKeyMaterial> Clone(bool withPrivatePart) const = 0;

protected:
  explicit TSvKeyMaterial(TSvKeyAlgorithmKind kind) : kind_(kind) {}
  TSvKeyMaterial(const TSvKeyMaterial&) = default;

private:
  TSvKeyAlgorithmKind kind_;
  std::shared_ptr<const PrivateKeyOperation> privatePart_;
};

class TSvRSAKeyMaterial final : public TSvKeyMaterial {
public:
  // From the DER of an RSAPublicKey (SEQUENCE { modulus, publicExponent });
  // none when the octets are not one, or a number is empty or negative.
  static std::unique_ptr<TSvRSAKeyMaterial> FromPublicKey(const Octets& rsaPublicKey,
                                                          TSvKeyAlgorithmKind kind = TSvKeyAlgorithmKind::RSA);

  // Big-endian INTEGER contents as the RSAPublicKey holds them: a modulus
  // whose first bit is set keeps the zero octet in front of it.
  const Octets& Modulus() const { return modulus_; }
  const Octets& Exponent() const { return exponent_; }

  TSvRSAKeyMaterial(TSvKeyAlgorithmKind kind, Octets modulus, Octets exponent)
      : TSvKeyMaterial(kind), modulus_(std::move(modulus)), exponent_(std::move(exponent)) {}
  TSvRSAKeyMaterial(const TSvRSAKeyMaterial&) = default;

  std::unique_ptr<TSvKeyMaterial> Clone(bool withPrivatePart) const override;

private:
  Octets modulus_;
  Octets exponent_;
};

}  // namespace sv
