// The allowed-character filter behind the cell check.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace mdfe::model {

// Text fields: capitals, the accented letters of Portuguese in both cases, the
// space, the digits and 27 signs (92 characters; a to z pass through their
// upper-case form).
inline constexpr std::u16string_view kTextCharacters =
    u"ABCDEFGHIJKLMNOPQRSTUVWXYZ"
    u"\u00E0\u00E2\u00EA\u00F4\u00FB\u00E3\u00F5\u00E1\u00E9\u00ED\u00F3\u00FA\u00E7\u00FC"
    u"\u00C0\u00C2\u00CA\u00D4\u00DB\u00C3\u00D5\u00C1\u00C9\u00CD\u00D3\u00DA\u00C7\u00DC"
    u" 0123456789"
    u".;,<>?/[]{}*&^%$#@!_+-=\"`~\\";

// Numeric fields: the ten digits and the full stop.
inline constexpr std::u16string_view kNumericCharacters = u"0123456789.";

// What the filter keeps at most unless told otherwise.
inline constexpr std::size_t kFilterMaxLength = 255;

// The characters of text, in order, whose upper-case form (a-z to A-Z only)
// occurs in allowed; the characters themselves are kept, not their upper case.
// At most maxLength characters are returned (std::u16string::npos: no limit).
std::u16string fncFiltraCaracteres(std::u16string_view text, std::u16string_view allowed,
                                   std::size_t maxLength = kFilterMaxLength);

}  // namespace mdfe::model
