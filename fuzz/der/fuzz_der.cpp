// The DER reader and the certificate loader on arbitrary octets: nothing may
// read out of bounds, recurse without end or fail other than by the engine's
// own exceptions; what the reader accepts must write back.
#include <cstdint>
#include <cstdlib>

#include "xmlsig/core/errors.h"
#include "xmlsig/crypto/asn1_tree.h"
#include "xmlsig/crypto/name_text.h"
#include "xmlsig/crypto/serial_number.h"
#include "xmlsig/crypto/x509_certificate.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  {
    sv::TSvASN1ConstrainedTag root;
    if (root.LoadFromOctets(data, size)) {
      root.WriteHeader = false;
      const sv::Octets written = root.EncodedOctets();
      if (written.size() != root.EncodedSize()) std::abort();
    }
  }
  sv::TSvX509Certificate cert;
  try {
    cert.LoadFromOctets(data, size);
    (void)sv::DistinguishedNameText(cert.IssuerDN());
    (void)sv::DistinguishedNameText(cert.SubjectDN());
    (void)sv::SerialNumberText(cert.SerialOctets());
    sv::TSvX509Certificate copy;
    cert.CopyInto(copy, false);
    if (copy.EncodedOctets() != cert.EncodedOctets()) std::abort();
  } catch (const sv::ESvError&) {
  }
  return 0;
}
