// Certificates made at test time with OpenSSL, with exact control over the
// serial octets, the string type of each name attribute and the time types.
#pragma once

#include <ostream>
#include <string>
#include <vector>

#include "xmlsig/core/text.h"

namespace sv::test {

struct NameAttribute {
  std::string oid;      // dotted
  int stringType;       // V_ASN1_UTF8STRING, V_ASN1_BMPSTRING, ...
  Octets value;         // the octets stored, as the string type has them
  bool sameRdn = false; // joins the previous attribute's RDN
};

struct CertificatePlan {
  std::string label;
  int bits = 2048;
  unsigned long exponent = 65537;
  int version = 3;       // 1 or 3
  Octets serial;         // INTEGER content (two's complement)
  bool notBeforeGeneralized = false;
  std::string notBefore = "250101000000Z";
  bool notAfterGeneralized = false;
  std::string notAfter = "351231235959Z";
  std::vector<NameAttribute> subject;
  std::vector<NameAttribute> issuer;
  bool subjectKeyIdentifier = true;  // version 3 only
};

// A case of a table of plans is shown by its label.
inline void PrintTo(const CertificatePlan& plan, std::ostream* os) { *os << plan.label; }

Octets MakeCertificate(const CertificatePlan& plan);

// Helpers for name attributes.
NameAttribute Utf8(std::string oid, std::string_view text, bool sameRdn = false);
NameAttribute Printable(std::string oid, std::string_view text);
NameAttribute Ia5(std::string oid, std::string_view text);
NameAttribute Bmp(std::string oid, std::u16string_view text);
NameAttribute T61Latin1(std::string oid, std::u16string_view text);  // characters up to U+00FF

}  // namespace sv::test
