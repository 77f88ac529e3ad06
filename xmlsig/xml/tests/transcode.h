// Re-encodes UTF-8 test text with the C library's iconv, a converter that
// shares nothing with ours, so that a fixture in another encoding says what
// the peer means by that encoding.
#pragma once

#include <optional>
#include <string>

namespace sv::test {

// The text in `encoding` (an iconv name: "UTF-16LE", "WINDOWS-1252", ...),
// or nothing when a character has no form there.
std::optional<std::string> Transcode(const std::string& utf8, const char* encoding);

}  // namespace sv::test
