#include "platform/certstore/detail/container_reader.h"

#include <openssl/bio.h>
#include <openssl/crypto.h>
#include <openssl/decoder.h>
#include <openssl/err.h>
#include <openssl/evp.h>
#include <openssl/pem.h>
#include <openssl/pkcs12.h>
#include <openssl/provider.h>
#include <openssl/x509.h>

#include <cstring>
#include <string_view>

namespace mdfe::platform::detail {

namespace {

struct BioFree {
  void operator()(BIO* b) const noexcept { BIO_free(b); }
};
struct X509Free {
  void operator()(X509* x) const noexcept { X509_free(x); }
};
struct Pkcs12Free {
  void operator()(PKCS12* p) const noexcept { PKCS12_free(p); }
};
struct X509StackFree {
  void operator()(STACK_OF(X509) * s) const noexcept { sk_X509_pop_free(s, X509_free); }
};
struct DecoderFree {
  void operator()(OSSL_DECODER_CTX* ctx) const noexcept { OSSL_DECODER_CTX_free(ctx); }
};
struct Pkcs8Free {
  void operator()(PKCS8_PRIV_KEY_INFO* p8) const noexcept { PKCS8_PRIV_KEY_INFO_free(p8); }
};
using X509Ptr = std::unique_ptr<X509, X509Free>;

std::string OpenSslReason() {
  unsigned long last = 0;
  while (const unsigned long e = ERR_get_error()) last = e;
  if (last == 0) return "formato desconhecido";
  const char* reason = ERR_reason_error_string(last);
  return reason ? reason : "formato desconhecido";
}

// A DER certificate as OpenSSL sees it, or null when the octets are not
// exactly one certificate.
X509Ptr DecodeCertificate(const sv::Octets& der) {
  const unsigned char* p = der.data();
  X509Ptr cert(d2i_X509(nullptr, &p, static_cast<long>(der.size())));
  if (!cert || p != der.data() + der.size()) {
    ERR_clear_error();
    return nullptr;
  }
  return cert;
}

sv::Octets Encode(X509* cert) {
  unsigned char* out = nullptr;
  const int length = i2d_X509(cert, &out);
  if (length <= 0) return {};
  sv::Octets der(out, out + length);
  OPENSSL_free(out);
  return der;
}

// The two DER forms an RSA private key comes in. Naming the form and the key
// type lets OpenSSL run the one decoder that reads it, instead of trying
// every format and type it knows (d2i_AutoPrivateKey), which costs several
// times as much and accepts what the file's label does not say.
enum class RsaKeyForm { PrivateKeyInfo, RsaPrivateKey };

EvpPkeyPtr DecodeRsaKey(const unsigned char* der, std::size_t length, RsaKeyForm form) {
  EVP_PKEY* key = nullptr;
  const char* structure = form == RsaKeyForm::PrivateKeyInfo ? "PrivateKeyInfo" : "type-specific";
  const std::unique_ptr<OSSL_DECODER_CTX, DecoderFree> decoder(
      OSSL_DECODER_CTX_new_for_pkey(&key, "DER", structure, "RSA", EVP_PKEY_KEYPAIR, nullptr, nullptr));
  if (!decoder || OSSL_DECODER_from_data(decoder.get(), &der, &length) != 1 || length != 0) {
    EVP_PKEY_free(key);
    key = nullptr;
  }
  ERR_clear_error();
  return EvpPkeyPtr(key);
}

enum class Pkcs8Algorithm { Rsa, Other, Unreadable };

// The algorithm a PKCS #8 PrivateKeyInfo names, read before the key itself is
// decoded: only rsaEncryption is an RSA key.
Pkcs8Algorithm AlgorithmOf(const unsigned char* der, std::size_t length) {
  const unsigned char* p = der;
  const std::unique_ptr<PKCS8_PRIV_KEY_INFO, Pkcs8Free> info(
      d2i_PKCS8_PRIV_KEY_INFO(nullptr, &p, static_cast<long>(length)));
  const ASN1_OBJECT* algorithm = nullptr;
  Pkcs8Algorithm result = Pkcs8Algorithm::Unreadable;
  if (info && PKCS8_pkey_get0(&algorithm, nullptr, nullptr, nullptr, info.get()) == 1)
    result = OBJ_obj2nid(algorithm) == NID_rsaEncryption ? Pkcs8Algorithm::Rsa : Pkcs8Algorithm::Other;
  ERR_clear_error();
  return result;
}

// A PrivateKeyInfo, as DER in wiped memory.
class KeyOctets {
public:
  explicit KeyOctets(EVP_PKEY* key) {
    const std::unique_ptr<PKCS8_PRIV_KEY_INFO, Pkcs8Free> info(EVP_PKEY2PKCS8(key));
    if (info) length_ = i2d_PKCS8_PRIV_KEY_INFO(info.get(), &data_);
    if (length_ <= 0) length_ = 0;
    ERR_clear_error();
  }
  ~KeyOctets() {
    if (data_) OPENSSL_clear_free(data_, static_cast<std::size_t>(length_));
  }
  KeyOctets(const KeyOctets&) = delete;
  KeyOctets& operator=(const KeyOctets&) = delete;
  const unsigned char* Data() const { return data_; }
  std::size_t Length() const { return static_cast<std::size_t>(length_); }

private:
  unsigned char* data_ = nullptr;
  int length_ = 0;
};

// One PEM block; key blocks are wiped when released.
class PemBlock {
public:
  ~PemBlock() { Release(); }
  // False at the end of the input or on a block that does not decode.
  bool Next(BIO* bio) {
    Release();
    long length = 0;
    if (PEM_read_bio(bio, &name_, &header_, &data_, &length) != 1) return false;
    length_ = static_cast<std::size_t>(length);
    return true;
  }
  std::string_view Name() const { return name_ ? name_ : ""; }
  bool Encrypted() const { return header_ && std::strstr(header_, "ENCRYPTED"); }
  const unsigned char* Data() const { return data_; }
  std::size_t Length() const { return length_; }

private:
  void Release() {
    if (data_) OPENSSL_clear_free(data_, length_);
    OPENSSL_free(name_);
    OPENSSL_free(header_);
    name_ = header_ = nullptr;
    data_ = nullptr;
    length_ = 0;
  }
  char* name_ = nullptr;
  char* header_ = nullptr;
  unsigned char* data_ = nullptr;
  std::size_t length_ = 0;
};

bool IsKeyBlock(std::string_view name) { return name.size() >= 11 && name.substr(name.size() - 11) == "PRIVATE KEY"; }

// Keeps the key only when it is RSA and the private half of `cert`'s key
// (`cert` is out.certificate, already decoded).
void AdoptKey(ContainerContent& out, X509* cert, EvpPkeyPtr key) {
  if (!key) {
    out.keyIssue = KeyIssue::Unreadable;
    return;
  }
  if (EVP_PKEY_get_base_id(key.get()) != EVP_PKEY_RSA) {
    out.keyIssue = KeyIssue::NotRsa;
    return;
  }
  if (EVP_PKEY_eq(X509_get0_pubkey(cert), key.get()) != 1) {
    ERR_clear_error();
    out.keyIssue = KeyIssue::Mismatch;
    return;
  }
  out.key = std::move(key);
}

// The key of a PEM block, decoded as its label says: "PRIVATE KEY" is a
// PKCS #8 PrivateKeyInfo, "RSA PRIVATE KEY" the PKCS #1 RSAPrivateKey.
void ReadKeyBlock(const PemBlock& block, bool keyPermitted, ContainerContent& out, EvpPkeyPtr& key) {
  const std::string_view name = block.Name();
  if (!keyPermitted) {
    out.keyIssue = KeyIssue::NotPermitted;
  } else if (name == "ENCRYPTED PRIVATE KEY" || block.Encrypted()) {
    out.keyIssue = KeyIssue::Encrypted;
  } else if (name == "PRIVATE KEY") {
    const Pkcs8Algorithm algorithm = AlgorithmOf(block.Data(), block.Length());
    if (algorithm == Pkcs8Algorithm::Other)
      out.keyIssue = KeyIssue::NotRsa;
    else if (algorithm == Pkcs8Algorithm::Rsa)
      key = DecodeRsaKey(block.Data(), block.Length(), RsaKeyForm::PrivateKeyInfo);
  } else if (name == "RSA PRIVATE KEY") {
    key = DecodeRsaKey(block.Data(), block.Length(), RsaKeyForm::RsaPrivateKey);
  } else {
    out.keyIssue = KeyIssue::NotRsa;  // "EC PRIVATE KEY", "DSA PRIVATE KEY", ...
  }
  if (keyPermitted && out.keyIssue == KeyIssue::None && !key) out.keyIssue = KeyIssue::Unreadable;
}

ContainerContent ReadPem(const SecretBytes& bytes, bool keyPermitted, bool certificateOnly) {
  ContainerContent out;
  std::unique_ptr<BIO, BioFree> bio(BIO_new_mem_buf(bytes.Data(), static_cast<int>(bytes.Size())));
  EvpPkeyPtr key;
  bool keySeen = false;
  PemBlock block;
  bool haveCertificate = false;
  while (block.Next(bio.get())) {
    const std::string_view name = block.Name();
    if (name == "CERTIFICATE") {
      sv::Octets der(block.Data(), block.Data() + block.Length());
      if (!haveCertificate) {
        out.certificate = std::move(der);
        haveCertificate = true;
        if (certificateOnly) break;
      } else if (DecodeCertificate(der)) {
        out.chain.push_back(std::move(der));
      }
    } else if (IsKeyBlock(name) && !keySeen && !certificateOnly) {
      keySeen = true;
      ReadKeyBlock(block, keyPermitted, out, key);
    }
  }
  ERR_clear_error();  // the end of the input is reported as an error too
  if (!haveCertificate) {
    out.error = "não contém um certificado";
    return out;
  }
  const X509Ptr cert = DecodeCertificate(out.certificate);
  if (!cert) {
    out.error = "o certificado não é válido";
    return out;
  }
  out.ok = true;
  if (key) AdoptKey(out, cert.get(), std::move(key));
  return out;
}

ContainerContent ReadDer(const SecretBytes& bytes) {
  static constexpr std::string_view kArmor = "-----BEGIN";
  if (bytes.Size() >= kArmor.size() && std::memcmp(bytes.Data(), kArmor.data(), kArmor.size()) == 0)
    return ReadPem(bytes, false, true);
  ContainerContent out;
  out.certificate.assign(bytes.Data(), bytes.Data() + bytes.Size());
  if (!DecodeCertificate(out.certificate)) {
    out.certificate.clear();
    out.error = "o certificado não é válido";
    return out;
  }
  out.ok = true;
  return out;
}

// A library context of its own with OpenSSL's legacy algorithms beside the
// default ones, made as this thread's default while it lives. PKCS #12 files
// exported by older tools encrypt their certificates with RC2 (or RC4),
// which OpenSSL 3 keeps out of the default context; they are read in here,
// and nothing else in the process, on this thread or another, ever sees
// those algorithms.
class LegacyAlgorithms {
public:
  LegacyAlgorithms() : context_(OSSL_LIB_CTX_new()) {
    if (!context_) return;
    legacy_ = OSSL_PROVIDER_load(context_, "legacy");
    default_ = OSSL_PROVIDER_load(context_, "default");
    if (legacy_ && default_) previous_ = OSSL_LIB_CTX_set0_default(context_);
  }
  ~LegacyAlgorithms() {
    Restore();
    if (default_) OSSL_PROVIDER_unload(default_);
    if (legacy_) OSSL_PROVIDER_unload(legacy_);
    OSSL_LIB_CTX_free(context_);
  }
  LegacyAlgorithms(const LegacyAlgorithms&) = delete;
  LegacyAlgorithms& operator=(const LegacyAlgorithms&) = delete;

  bool Active() const { return previous_ != nullptr; }
  // Back to the context the thread had; what was made in here stays usable
  // until this object goes.
  void Restore() {
    if (previous_) OSSL_LIB_CTX_set0_default(previous_);
    previous_ = nullptr;
  }

private:
  OSSL_LIB_CTX* context_;
  OSSL_PROVIDER* legacy_ = nullptr;
  OSSL_PROVIDER* default_ = nullptr;
  OSSL_LIB_CTX* previous_ = nullptr;
};

struct Pkcs12Content {
  EvpPkeyPtr key;
  X509Ptr certificate;
  std::unique_ptr<STACK_OF(X509), X509StackFree> chain;
};

// An empty password: PKCS12_parse tries both the empty and the absent one.
bool ParsePkcs12(PKCS12* p12, Pkcs12Content& content) {
  EVP_PKEY* rawKey = nullptr;
  X509* rawCert = nullptr;
  STACK_OF(X509)* rawChain = nullptr;
  const bool parsed = PKCS12_parse(p12, "", &rawKey, &rawCert, &rawChain) == 1;
  content.key.reset(rawKey);
  content.certificate.reset(rawCert);
  content.chain.reset(rawChain);
  return parsed;
}

// A key read in the legacy context, moved into the thread's own through its
// PrivateKeyInfo; null for a key that is not RSA (it is of no use here).
EvpPkeyPtr IntoThisContext(EVP_PKEY* key) {
  const KeyOctets octets(key);
  if (AlgorithmOf(octets.Data(), octets.Length()) != Pkcs8Algorithm::Rsa) return nullptr;
  return DecodeRsaKey(octets.Data(), octets.Length(), RsaKeyForm::PrivateKeyInfo);
}

ContainerContent ReadPkcs12(const SecretBytes& bytes, bool keyPermitted) {
  ContainerContent out;
  std::unique_ptr<BIO, BioFree> bio(BIO_new_mem_buf(bytes.Data(), static_cast<int>(bytes.Size())));
  std::unique_ptr<PKCS12, Pkcs12Free> p12(d2i_PKCS12_bio(bio.get(), nullptr));
  if (!p12) {
    out.error = OpenSslReason();
    return out;
  }
  // Declared before what is read in it, so that it goes last.
  std::unique_ptr<LegacyAlgorithms> legacy;
  Pkcs12Content content;
  bool keyNotRsa = false;
  if (!ParsePkcs12(p12.get(), content)) {
    const std::string reason = OpenSslReason();
    legacy = std::make_unique<LegacyAlgorithms>();
    const bool parsed = legacy->Active() && ParsePkcs12(p12.get(), content);
    legacy->Restore();
    ERR_clear_error();
    if (!parsed) {
      out.error = reason;
      return out;
    }
    if (content.key) {
      EvpPkeyPtr own = IntoThisContext(content.key.get());
      keyNotRsa = !own;
      content.key = std::move(own);
    }
  }
  if (!content.certificate) {
    out.error = "não contém um certificado";
    return out;
  }
  out.certificate = Encode(content.certificate.get());
  for (int i = 0; content.chain && i < sk_X509_num(content.chain.get()); ++i)
    out.chain.push_back(Encode(sk_X509_value(content.chain.get(), i)));
  // The key is checked against the certificate read afresh from its octets,
  // in the key's own context.
  const X509Ptr cert = DecodeCertificate(out.certificate);
  if (!cert) {
    out.error = "o certificado não é válido";
    return out;
  }
  out.ok = true;
  if ((content.key || keyNotRsa) && !keyPermitted)
    out.keyIssue = KeyIssue::NotPermitted;
  else if (keyNotRsa)
    out.keyIssue = KeyIssue::NotRsa;
  else if (content.key)
    AdoptKey(out, cert.get(), std::move(content.key));
  return out;
}

}  // namespace

ContainerContent ReadContainer(ContainerKind kind, const SecretBytes& bytes, bool keyPermitted) {
  switch (kind) {
    case ContainerKind::Pem: return ReadPem(bytes, keyPermitted, false);
    case ContainerKind::Der: return ReadDer(bytes);
    case ContainerKind::Pkcs12: return ReadPkcs12(bytes, keyPermitted);
  }
  return {};
}

}  // namespace mdfe::platform::detail
