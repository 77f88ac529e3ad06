/*
 * Builds DER X.509 certificates for the tests through OpenSSL from a CertificatePlan, so the
 * caller picks the serial's INTEGER content, the ASN.1 string type of each name attribute and the
 * encoding of each validity time. MakeCertificate sets the version, serial, names, validity and an
 * RSA key taken from a per-process cache. For version 3 it adds the extensions, then signs with
 * SHA-256 using that same key and returns the DER. Every OpenSSL object is held by a unique_ptr
 * bound to its matching free function, and every failing OpenSSL call becomes a std::runtime_error
 * through Check. The helpers at the end turn text into the octets each string type stores.
 */
#include "cert_factory.h"

#include <openssl/evp.h>
#include <openssl/rsa.h>
#include <openssl/x509.h>
#include <openssl/x509v3.h>

#include <map>
#include <memory>
#include <stdexcept>

namespace sv::test {

namespace {
// The free function is a template argument, so Owned<T, Free> carries no deleter state beside the
// pointer.
template <typename T, void (*Free)(T*)>
struct Deleter {
  void operator()(T* p) const { Free(p); }
};
template <typename T, void (*Free)(T*)>
using Owned = std::unique_ptr<T, Deleter<T, Free>>;

void Check(bool ok, const char* what) {
  if (!ok) throw std::runtime_error(std::string("OpenSSL: ") + what);
}

// Key generation is the slow part; each size is made once per test program.
EVP_PKEY* Key(int bits, unsigned long exponent) {
  // Keyed by (bits, exponent). The map owns every key until the program ends, so the returned raw
  // pointer stays valid and callers must not free it.
  static std::map<std::pair<int, unsigned long>, Owned<EVP_PKEY, EVP_PKEY_free>> keys;
  // operator[] inserts an empty slot on first use. If generation throws before reset, the slot
  // stays empty and the next call tries again.
  auto& slot = keys[{bits, exponent}];
  if (!slot) {
    Owned<EVP_PKEY_CTX, EVP_PKEY_CTX_free> ctx(EVP_PKEY_CTX_new_id(EVP_PKEY_RSA, nullptr));
    Check(ctx && EVP_PKEY_keygen_init(ctx.get()) > 0, "keygen init");
    Check(EVP_PKEY_CTX_set_rsa_keygen_bits(ctx.get(), bits) > 0, "key bits");
    Owned<BIGNUM, BN_free> e(BN_new());
    Check(e && BN_set_word(e.get(), exponent), "exponent");
    Check(EVP_PKEY_CTX_set1_rsa_keygen_pubexp(ctx.get(), e.get()) > 0, "set exponent");
    EVP_PKEY* key = nullptr;
    Check(EVP_PKEY_keygen(ctx.get(), &key) > 0, "keygen");
    slot.reset(key);
  }
  return slot.get();
}

// OBJ_txt2obj with no_name set to 1 accepts only dotted numeric text. Entries go to the end (loc
// -1). The set argument -1 joins the previous RDN when sameRdn is true, and 0 starts a new one.
// The value octets are stored unchanged under the given type.
Owned<X509_NAME, X509_NAME_free> MakeName(const std::vector<NameAttribute>& attributes) {
  Owned<X509_NAME, X509_NAME_free> name(X509_NAME_new());
  for (const NameAttribute& a : attributes) {
    Owned<ASN1_OBJECT, ASN1_OBJECT_free> oid(OBJ_txt2obj(a.oid.c_str(), 1));
    Check(oid != nullptr, "OID");
    Check(X509_NAME_add_entry_by_OBJ(name.get(), oid.get(), a.stringType, a.value.data(),
                                     static_cast<int>(a.value.size()), -1, a.sameRdn ? -1 : 0) == 1,
          "name entry");
  }
  return name;
}

// ASN1_STRING_set copies the text as given, so the time text in the plan reaches the certificate
// without reformatting.
Owned<ASN1_TIME, ASN1_TIME_free> MakeTime(bool generalized, const std::string& text) {
  Owned<ASN1_TIME, ASN1_TIME_free> t(ASN1_STRING_type_new(generalized ? V_ASN1_GENERALIZEDTIME : V_ASN1_UTCTIME));
  Check(ASN1_STRING_set(t.get(), text.data(), static_cast<int>(text.size())) == 1, "time");
  return t;
}
}  // namespace

Octets MakeCertificate(const CertificatePlan& plan) {
  Owned<X509, X509_free> x(X509_new());
  // The X.509 version field is zero-based: a plan version of 3 is stored as 2, and 1 as 0.
  Check(X509_set_version(x.get(), plan.version - 1) == 1, "version");

  // Prefixes the content with tag 0x02 and a one-octet length, the short form, so at most 127
  // content octets fit. Example: serial {0xFB} becomes 02 01 FB, which decodes as -5.
  Octets serialDer{0x02, static_cast<std::uint8_t>(plan.serial.size())};
  serialDer.insert(serialDer.end(), plan.serial.begin(), plan.serial.end());
  const unsigned char* p = serialDer.data();
  Owned<ASN1_INTEGER, ASN1_INTEGER_free> serial(d2i_ASN1_INTEGER(nullptr, &p, static_cast<long>(serialDer.size())));
  Check(serial && X509_set_serialNumber(x.get(), serial.get()) == 1, "serial");

  Check(X509_set_subject_name(x.get(), MakeName(plan.subject).get()) == 1, "subject");
  // An empty issuer list reuses the subject, giving a self-issued certificate.
  Check(X509_set_issuer_name(x.get(), MakeName(plan.issuer.empty() ? plan.subject : plan.issuer).get()) == 1,
        "issuer");
  Check(X509_set1_notBefore(x.get(), MakeTime(plan.notBeforeGeneralized, plan.notBefore).get()) == 1, "notBefore");
  Check(X509_set1_notAfter(x.get(), MakeTime(plan.notAfterGeneralized, plan.notAfter).get()) == 1, "notAfter");
  // The same cached key is the subject key and the signing key, so every certificate is
  // self-signed whatever issuer name it carries.
  EVP_PKEY* key = Key(plan.bits, plan.exponent);
  Check(X509_set_pubkey(x.get(), key) == 1, "public key");

  if (plan.version == 3) {
    X509V3_CTX ctx;
    // Subject and issuer both point to x, so "hash" derives the key identifier from x's own public
    // key. That key must therefore be set before this step.
    X509V3_set_ctx(&ctx, x.get(), x.get(), nullptr, nullptr, 0);
    const std::pair<int, const char*> extensions[] = {{NID_basic_constraints, "critical,CA:FALSE"},
                                                      {NID_subject_key_identifier, "hash"}};
    for (const auto& [nid, value] : extensions) {
      // Basic constraints is always added to version 3 certificates. Only the subject key
      // identifier can be left out.
      if (nid == NID_subject_key_identifier && !plan.subjectKeyIdentifier) continue;
      Owned<X509_EXTENSION, X509_EXTENSION_free> ext(X509V3_EXT_conf_nid(nullptr, &ctx, nid, value));
      Check(ext && X509_add_ext(x.get(), ext.get(), -1) == 1, "extension");
    }
  }
  // Signing comes after every field is set, because any later change would not be covered by the
  // signature.
  Check(X509_sign(x.get(), key, EVP_sha256()) > 0, "sign");

  // With a null output pointer, i2d_X509 allocates the buffer itself. It is copied out and then
  // released with OPENSSL_free.
  unsigned char* der = nullptr;
  const int length = i2d_X509(x.get(), &der);
  Check(length > 0, "encode");
  Octets out(der, der + length);
  OPENSSL_free(der);
  return out;
}

// Only this helper exposes sameRdn. The others start a new RDN unless the caller sets the field
// afterwards.
NameAttribute Utf8(std::string oid, std::string_view text, bool sameRdn) {
  return {std::move(oid), V_ASN1_UTF8STRING, Octets(text.begin(), text.end()), sameRdn};
}
NameAttribute Printable(std::string oid, std::string_view text) {
  return {std::move(oid), V_ASN1_PRINTABLESTRING, Octets(text.begin(), text.end())};
}
NameAttribute Ia5(std::string oid, std::string_view text) {
  return {std::move(oid), V_ASN1_IA5STRING, Octets(text.begin(), text.end())};
}
// Writes each UTF-16 code unit as two big-endian octets, so characters beyond U+FFFF go in as
// surrogate pairs. Example: 'Ł' (U+0141) becomes 01 41.
NameAttribute Bmp(std::string oid, std::u16string_view text) {
  Octets v;
  for (const char16_t c : text) {
    v.push_back(static_cast<std::uint8_t>(c >> 8));
    v.push_back(static_cast<std::uint8_t>(c));
  }
  return {std::move(oid), V_ASN1_BMPSTRING, v};
}
// Keeps only the low octet of each unit, so characters up to U+00FF survive. Example: 'ã' (U+00E3)
// becomes E3.
NameAttribute T61Latin1(std::string oid, std::u16string_view text) {
  Octets v;
  for (const char16_t c : text) v.push_back(static_cast<std::uint8_t>(c));
  return {std::move(oid), V_ASN1_T61STRING, v};
}

}  // namespace sv::test
