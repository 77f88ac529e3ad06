// Distinguished names as text: attribute values decoded by their string type,
// escaped, and joined as "CN=..., O=...".
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "xmlsig/core/text.h"

namespace sv {

class TSvRelativeDistinguishedName;
class TSvXMLDescriptorMap;

// Text of an attribute value by its tag: UTF8String as UTF-8, BMPString as
// UTF-16 (big-endian unless a byte-order mark says otherwise; the mark is
// dropped), UniversalString as UTF-32 likewise, anything else one character
// per octet (Latin-1). Malformed sequences become U+FFFD.
std::u16string DecodeNameValue(const Octets& value, std::uint8_t tag);

// The i-th value of the name as text. Raises ESvError outside the entries.
std::u16string RDNValueText(const TSvRelativeDistinguishedName& name, int i);

// Escapes a value for a distinguished-name text: characters up to 20 hex in a
// leading or trailing run, and other control characters, as "\XX"; a leading
// "#" and each of , = + < > \ ; " behind a backslash.
std::u16string EscapeRDNValue(std::u16string_view value);

// keyword=value pairs joined by ", ", in the map's order (the name's order
// without one). OIDs without a keyword are written in dotted form.
std::u16string DistinguishedNameText(const TSvRelativeDistinguishedName& name);
std::u16string DistinguishedNameText(const TSvRelativeDistinguishedName& name, const TSvXMLDescriptorMap& map);

}  // namespace sv
