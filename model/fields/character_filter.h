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
    u"àâêôûãõáéíóúçü"
    u"ÀÂÊÔÛÃÕÁÉÍÓÚÇÜ"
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
