// Base64 of RFC 4648 (standard alphabet, "=" padding), written on one line.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "xmlsig/core/text.h"

namespace sv {

// One line, no breaks; empty octets give empty text.
std::string Base64Encode(std::span<const std::uint8_t> octets);

// Decodes text in groups of four with padding only at the end. CR and LF are
// skipped anywhere; any other character outside the alphabet makes it fail.
std::optional<Octets> Base64Decode(std::string_view text);

// True when the text holds only alphabet characters, CR and LF, with "="
// fill characters only at the end (line breaks may follow them).
bool LooksLikeBase64(std::string_view text);

}  // namespace sv
