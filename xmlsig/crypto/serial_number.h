// Text of a certificate serial number, from its INTEGER content octets
// (two's complement, big-endian, as SerialOctets holds them).
#pragma once

#include <string>

#include "xmlsig/core/text.h"

namespace sv {

// Decimal without leading zeros ("-" in front of a negative number); zero and
// empty octets give "0". With `hexadecimal`, "0" followed by the upper-case
// hexadecimal digits of the value instead.
std::u16string SerialNumberText(const Octets& serial, bool hexadecimal = false);

}  // namespace sv
