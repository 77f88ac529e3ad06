// The public-key check against signatures of the store's keys and of the
// openssl command line, and against what is not their signature.
#include <gtest/gtest.h>

#include "platform/certstore/certificate_store.h"
#include "platform/certstore/signature_check.h"
#include "store_material.h"
#include "xmlsig/crypto/sha1.h"
#include "xmlsig/crypto/x509_certificate.h"

namespace mdfe::platform {
namespace {

using namespace testsupport;
namespace fs = std::filesystem;

sv::Octets Bytes(const std::string& s) { return sv::Octets(s.begin(), s.end()); }

// Uses the engine's own SHA-1, which must agree with openssl dgst -sha1 for the openssl signature
// case to hold.
sv::Octets Sha1Of(const std::string& data) {
  const sv::Sha1Digest d = sv::Sha1::Digest(reinterpret_cast<const std::uint8_t*>(data.data()), data.size());
  return sv::Octets(d.begin(), d.end());
}

TEST(SignatureCheck, HoldsOnlyForTheSignatureOfThatDigestByThatKey) {
  const StoreMaterial& m = Material();
  TempFolder work;
  WriteFile(work.Path() / "a.pem", m.certA + m.keyA, 0600);
  WriteFile(work.Path() / "b.pem", m.keyBPkcs1 + m.certB, 0600);
  const StoreListing listing = CertificateStore(work.Path()).List();
  ASSERT_EQ(listing.rows.size(), 2u);
  // The public keys come from each row's engine certificate, not from the key files, so a pass
  // also shows that a row's certificate and private key belong together.
  const sv::TSvRSAKeyMaterial& keyA = *listing.rows[0].engineCertificate->RSAPublicKey();
  const sv::TSvRSAKeyMaterial& keyB = *listing.rows[1].engineCertificate->RSAPublicKey();

  const std::string data = "<SignedInfo xmlns=\"http://www.w3.org/2000/09/xmldsig#\">x</SignedInfo>";
  const sv::Octets digest = Sha1Of(data);
  const sv::Octets byA = listing.rows[0].privateKey->SignDigest(sv::HashAlgorithm::SHA1, digest);
  const sv::Octets byB = listing.rows[1].privateKey->SignDigest(sv::HashAlgorithm::SHA1, digest);
  // This signs 32 octets of 7 under SHA-256. Its SHA-1 case uses 20 octets of 7, so only the hash
  // named in the signed DigestInfo tells them apart.
  const sv::Octets sha256ByA =
      listing.rows[0].privateKey->SignDigest(sv::HashAlgorithm::SHA256, sv::Octets(32, 7));
  // The openssl command line's own signature of the same data.
  WriteFile(work.Path() / "data.xml", data);
  OpenSsl({"dgst", "-sha1", "-sign", m.keyAFile.string(), "-out", (work.Path() / "ref.sig").string(),
           (work.Path() / "data.xml").string()});
  const sv::Octets byOpenSsl = Bytes(ReadFile(work.Path() / "ref.sig"));

  // Three altered inputs: one bit in the middle of the signature, the top bit of the digest's
  // first octet, and the signature without its first octet (255 octets for A).
  sv::Octets flipped = byA;
  flipped[flipped.size() / 2] ^= 0x01;
  sv::Octets otherDigest = digest;
  otherDigest[0] ^= 0x80;
  const sv::Octets shorter(byA.begin() + 1, byA.end());
  // RSA key material with empty numbers. The case expects false, so an exception here would fail
  // the test.
  const sv::TSvRSAKeyMaterial noKey(sv::TSvKeyAlgorithmKind::RSA, {}, {});

  struct Case {
    const char* what;
    // A reference, so every case points at keyA, keyB or noKey, all of which outlive the array.
    const sv::TSvRSAKeyMaterial& key;
    sv::HashAlgorithm hash;
    sv::Octets digest;
    sv::Octets signature;
    bool holds;
  };
  const Case cases[] = {
      {"A's signature under A", keyA, sv::HashAlgorithm::SHA1, digest, byA, true},
      {"B's signature under B", keyB, sv::HashAlgorithm::SHA1, digest, byB, true},
      {"openssl's signature under A", keyA, sv::HashAlgorithm::SHA1, digest, byOpenSsl, true},
      {"A's signature with one bit changed", keyA, sv::HashAlgorithm::SHA1, digest, flipped, false},
      {"A's signature of another digest", keyA, sv::HashAlgorithm::SHA1, otherDigest, byA, false},
      {"A's signature under B", keyB, sv::HashAlgorithm::SHA1, digest, byA, false},
      {"B's signature under A", keyA, sv::HashAlgorithm::SHA1, digest, byB, false},
      {"a SHA-256 signature taken for SHA-1", keyA, sv::HashAlgorithm::SHA1, sv::Octets(20, 7), sha256ByA, false},
      {"a digest of the wrong size", keyA, sv::HashAlgorithm::SHA1, sv::Octets(19, 1), byA, false},
      {"a signature shorter than the modulus", keyA, sv::HashAlgorithm::SHA1, digest, shorter, false},
      {"an empty signature", keyA, sv::HashAlgorithm::SHA1, digest, {}, false},
      {"a key without numbers", noKey, sv::HashAlgorithm::SHA1, digest, byA, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // SCOPED_TRACE names the case, since the same line reports every failure.
    EXPECT_EQ(RsaSignatureHolds(c.key, c.hash, c.digest, c.signature), c.holds);
  }
}

}  // namespace
}  // namespace mdfe::platform
