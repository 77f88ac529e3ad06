// The enumerations of the signer's properties.
#pragma once

#include <cstdint>

namespace sv {

// Where Save puts the Signature element.
enum TSvXMLSignatureType : std::uint8_t { xstDetached = 0, xstEnveloping = 1, xstEnveloped = 2 };

// xscEBICS would write the EBICS H003 AuthSignature element instead of Signature.
enum TSvXMLSignatureCompliance : std::uint8_t { xscDSIG = 0, xscEBICS = 1 };

// A public-key signature or a keyed hash.
enum TSvXMLSigMethodType : std::uint8_t { xmtSig = 0, xmtMAC = 1 };

enum TSvXMLMACMethod : std::uint8_t {
  xmmHMAC_MD5 = 0,
  xmmHMAC_SHA1 = 1,
  xmmHMAC_SHA224 = 2,
  xmmHMAC_SHA256 = 3,
  xmmHMAC_SHA384 = 4,
  xmmHMAC_SHA512 = 5,
  xmmHMAC_RIPEMD160 = 6,
};

enum TSvXMLSignatureMethod : std::uint8_t {
  xsmDSS = 0,
  xsmRSA_SHA1 = 1,
  xsmRSA_MD5 = 2,
  xsmRSA_SHA256 = 3,
  xsmRSA_SHA384 = 4,
  xsmRSA_SHA512 = 5,
  xsmRSA_RIPEMD160 = 6,
};

}  // namespace sv
