// Object identifiers as the DER reader holds them: the content octets of the
// OID (2.5.4.3 is 55 04 03), and their dotted decimal text.
#pragma once

#include <string>
#include <string_view>

#include "xmlsig/core/text.h"

namespace sv {

// Dotted decimal text of OID content octets. Arcs of any size are written in
// full; a last arc cut short (continuation bit on the final octet) is written
// as far as it goes.
std::string OIDText(const Octets& content);

// Content octets of a dotted OID written in the source ("2.5.4.3"). Arcs fit
// in 64 bits; malformed text gives empty octets.
Octets OIDFromText(std::string_view dotted);

}  // namespace sv
