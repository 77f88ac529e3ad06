// Signatures made through a store row's key, checked by the openssl command line.
#include <gtest/gtest.h>
#include <openssl/evp.h>
#include <openssl/pem.h>

#include "platform/certstore/certificate_store.h"
#include "platform/certstore/detail/openssl_private_key.h"
#include "store_material.h"
#include "testsupport/error_of.h"
#include "xmlsig/core/errors.h"

namespace mdfe::platform {
namespace {

using namespace testsupport;
namespace fs = std::filesystem;

sv::Octets Bytes(const std::string& s) { return sv::Octets(s.begin(), s.end()); }
std::string Text(const sv::Octets& o) { return std::string(o.begin(), o.end()); }

// Reads a PEM private key straight into an OpenSslPrivateKey without the store, so keys the store
// never lists here (the 512-bit one, the EC one) can be tried. A key that fails to parse is only
// recorded by EXPECT_TRUE, and the object is built anyway.
detail::OpenSslPrivateKey LoadKey(const std::string& pem) {
  BIO* bio = BIO_new_mem_buf(pem.data(), static_cast<int>(pem.size()));
  detail::EvpPkeyPtr key(PEM_read_bio_PrivateKey(bio, nullptr, nullptr, nullptr));
  BIO_free(bio);
  EXPECT_TRUE(key);
  return detail::OpenSslPrivateKey(std::move(key));
}

class PrivateKeyTest : public ::testing::Test {
protected:
  // A's file puts the certificate before the key, and B's puts the PKCS#1 key before the
  // certificate. The tests below take row 0 as A (2048 bits, pubA) and row 1 as B (1024 bits,
  // pubB), and they dereference privateKey without checks because of these asserts.
  void SetUp() override {
    const StoreMaterial& m = Material();
    WriteFile(work_.Path() / "a.pem", m.certA + m.keyA, 0600);
    WriteFile(work_.Path() / "b.pem", m.keyBPkcs1 + m.certB, 0600);
    listing_ = CertificateStore(work_.Path()).List();
    ASSERT_EQ(listing_.rows.size(), 2u);
    ASSERT_TRUE(listing_.rows[0].HasPrivateKey() && listing_.rows[1].HasPrivateKey());
    WriteFile(work_.Path() / "signed-info.xml",
              "<SignedInfo xmlns=\"http://www.w3.org/2000/09/xmldsig#\">x</SignedInfo>");
  }
  // The digest of the data file, from openssl itself.
  sv::Octets Digest(const char* name) {
    // The file <name>.bin stays after the call. The pkeyutl check in SignaturesVerifyWithOpenSsl
    // reads it back as its input, so Digest must have run for that name first.
    const fs::path out = work_.Path() / (std::string(name) + ".bin");
    OpenSsl({"dgst", std::string("-") + name, "-binary", "-out", out.string(), (work_.Path() / "signed-info.xml").string()});
    return Bytes(ReadFile(out));
  }
  fs::path SaveSignature(const sv::Octets& sig) {
    // Every call overwrites the same file, so each case verifies only the signature it just made.
    const fs::path p = work_.Path() / "sig.bin";
    WriteFile(p, Text(sig));
    return p;
  }
  TempFolder work_;
  StoreListing listing_;
};

TEST_F(PrivateKeyTest, SignaturesVerifyWithOpenSsl) {
  const StoreMaterial& m = Material();
  struct Case {
    int row;
    fs::path pub;
    sv::HashAlgorithm hash;
    const char* name;
    int bits;
  };
  // Each case is checked two ways. dgst -verify hashes signed-info.xml itself. pkeyutl -verify
  // takes the raw digest left by Digest and the hash named in the digest: option.
  for (const Case& c : {Case{0, m.pubA, sv::HashAlgorithm::SHA1, "sha1", 2048},
                        Case{1, m.pubB, sv::HashAlgorithm::SHA1, "sha1", 1024},
                        Case{0, m.pubA, sv::HashAlgorithm::SHA256, "sha256", 2048}}) {
    SCOPED_TRACE(std::string(c.name) + " row " + std::to_string(c.row));
    const auto& key = *listing_.rows[static_cast<std::size_t>(c.row)].privateKey;
    EXPECT_EQ(key.KeyBits(), c.bits);
    const sv::Octets digest = Digest(c.name);
    const sv::Octets sig = key.SignDigest(c.hash, digest);
    // For example, A's 2048 bits give 256 octets and B's 1024 give 128. A PKCS #1 signature is
    // padded out to exactly this length.
    EXPECT_EQ(sig.size(), static_cast<std::size_t>(c.bits / 8));  // the modulus length
    const fs::path sigFile = SaveSignature(sig);
    EXPECT_EQ(RunProgram({"openssl", "dgst", std::string("-") + c.name, "-verify", c.pub.string(), "-signature",
                          sigFile.string(), (work_.Path() / "signed-info.xml").string()}),
              0);
    EXPECT_EQ(RunProgram({"openssl", "pkeyutl", "-verify", "-pubin", "-inkey", c.pub.string(), "-in",
                          (work_.Path() / (std::string(c.name) + ".bin")).string(), "-sigfile", sigFile.string(),
                          "-pkeyopt", std::string("digest:") + c.name}),
              0);
  }
}

TEST_F(PrivateKeyTest, SameOctetsAsOpenSslSigns) {
  // PKCS #1 v1.5 is deterministic: our signature equals openssl's own.
  const fs::path ref = work_.Path() / "ref.sig";
  // keyAFile is the file behind row 0's key, so both sides sign with the same key over the same
  // bytes, and Text lets the octets compare with the file's contents.
  OpenSsl({"dgst", "-sha1", "-sign", Material().keyAFile.string(), "-out", ref.string(),
           (work_.Path() / "signed-info.xml").string()});
  EXPECT_EQ(Text(listing_.rows[0].privateKey->SignDigest(sv::HashAlgorithm::SHA1, Digest("sha1"))), ReadFile(ref));
}

TEST_F(PrivateKeyTest, RefusalsRaiseSecurityErrors) {
  const auto& key = *listing_.rows[0].privateKey;
  // 19 octets is one short of SHA-1's 20, and 20 octets is not SHA-256's 32. The length must match
  // the named hash, or the call raises.
  EXPECT_THROW(key.SignDigest(sv::HashAlgorithm::SHA1, sv::Octets(19, 0)), sv::ESvXMLSecurityError);
  EXPECT_THROW(key.SignDigest(sv::HashAlgorithm::SHA256, sv::Octets(20, 0)), sv::ESvXMLSecurityError);

  // A key too small for a SHA-512 DigestInfo: OpenSSL refuses and says why.
  const fs::path small = work_.Path() / "small.pem";
  // A 512-bit modulus is 64 octets. A SHA-512 DigestInfo is 83 octets before PKCS #1 padding, so
  // it cannot fit.
  OpenSsl({"genpkey", "-algorithm", "RSA", "-pkeyopt", "rsa_keygen_bits:512", "-out", small.string()});
  const std::string tooSmall = ErrorOf<sv::ESvXMLSecurityError>(
      [&] { LoadKey(ReadFile(small)).SignDigest(sv::HashAlgorithm::SHA512, sv::Octets(64, 1)); });
  // rfind with position 0 tests only for a prefix: the store's wording, then OpenSSL's own error
  // text, which is matched loosely on "too".
  EXPECT_EQ(tooSmall.rfind("Private key operation failed: error:", 0), 0u) << tooSmall;
  EXPECT_NE(tooSmall.find("too"), std::string::npos) << tooSmall;
  // Not an RSA key at all.
  EXPECT_EQ(ErrorOf<sv::ESvXMLSecurityError>(
                [&] { LoadKey(Material().ecKey).SignDigest(sv::HashAlgorithm::SHA1, sv::Octets(20, 1)); }),
            "RSA key data expected.");
}

TEST_F(PrivateKeyTest, TheTlsClientReachesTheSameKey) {
  const auto& key = listing_.rows[0].privateKey;
  // NativeKeyOf hands out the EVP_PKEY inside row 0's key. The checks show it is A's 2048-bit RSA
  // key, the one the signatures above came from.
  EVP_PKEY* native = detail::NativeKeyOf(*key);
  ASSERT_NE(native, nullptr);
  EXPECT_EQ(EVP_PKEY_get_base_id(native), EVP_PKEY_RSA);
  EXPECT_EQ(EVP_PKEY_get_bits(native), 2048);
}

}  // namespace
}  // namespace mdfe::platform
