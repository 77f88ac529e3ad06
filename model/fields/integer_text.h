// Whole numbers typed as text. A number is an optional sign followed by one or
// more decimal digits and nothing else (no blanks, no hexadecimal prefix),
// within the range of a 32-bit integer.
#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

namespace mdfe::model {

std::optional<std::int32_t> TryStrToInt(std::u16string_view text);
std::optional<std::int32_t> TryStrToInt(std::string_view utf8);

// As TryStrToInt; text that is no number raises sv::EConvertError with
// "'<text>' is not a valid integer value".
std::int32_t StrToInt(std::u16string_view text);
std::int32_t StrToInt(std::string_view utf8);  // the message shows the octets as given

}  // namespace mdfe::model
