#include "platform/certstore/detail/container_reader.h"

#include <openssl/bio.h>
#include <openssl/err.h>
#include <openssl/evp.h>
#include <openssl/pem.h>
#include <openssl/pkcs12.h>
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
      const unsigned char* p = block.Data();
      const long length = static_cast<long>(block.Length());
      if (!keyPermitted)
        out.keyIssue = KeyIssue::NotPermitted;
      else if (name == "ENCRYPTED PRIVATE KEY" || block.Encrypted())
        out.keyIssue = KeyIssue::Encrypted;
      else if (name == "PRIVATE KEY")
        key.reset(d2i_AutoPrivateKey(nullptr, &p, length));
      else if (name == "RSA PRIVATE KEY")
        key.reset(d2i_PrivateKey(EVP_PKEY_RSA, nullptr, &p, length));
      else
        out.keyIssue = KeyIssue::NotRsa;
      if (keyPermitted && out.keyIssue == KeyIssue::None && !key) out.keyIssue = KeyIssue::Unreadable;
    }
  }
  ERR_clear_error();  // the end of the input is reported as an error too
  if (!haveCertificate) {
    out.error = "n\xC3\xA3o cont\xC3\xA9m um certificado";
    return out;
  }
  const X509Ptr cert = DecodeCertificate(out.certificate);
  if (!cert) {
    out.error = "o certificado n\xC3\xA3o \xC3\xA9 v\xC3\xA1lido";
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
    out.error = "o certificado n\xC3\xA3o \xC3\xA9 v\xC3\xA1lido";
    return out;
  }
  out.ok = true;
  return out;
}

ContainerContent ReadPkcs12(const SecretBytes& bytes, bool keyPermitted) {
  ContainerContent out;
  std::unique_ptr<BIO, BioFree> bio(BIO_new_mem_buf(bytes.Data(), static_cast<int>(bytes.Size())));
  std::unique_ptr<PKCS12, Pkcs12Free> p12(d2i_PKCS12_bio(bio.get(), nullptr));
  EVP_PKEY* rawKey = nullptr;
  X509* rawCert = nullptr;
  STACK_OF(X509)* rawChain = nullptr;
  // An empty password: PKCS12_parse tries both the empty and the absent one.
  if (!p12 || PKCS12_parse(p12.get(), "", &rawKey, &rawCert, &rawChain) != 1) {
    out.error = OpenSslReason();
    return out;
  }
  EvpPkeyPtr key(rawKey);
  const X509Ptr cert(rawCert);
  const std::unique_ptr<STACK_OF(X509), X509StackFree> chain(rawChain);
  if (!cert) {
    out.error = "n\xC3\xA3o cont\xC3\xA9m um certificado";
    return out;
  }
  out.certificate = Encode(cert.get());
  for (int i = 0; chain && i < sk_X509_num(chain.get()); ++i) out.chain.push_back(Encode(sk_X509_value(chain.get(), i)));
  out.ok = true;
  if (key && !keyPermitted) {
    out.keyIssue = KeyIssue::NotPermitted;
  } else if (key) {
    AdoptKey(out, cert.get(), std::move(key));
  }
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
