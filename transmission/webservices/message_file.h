// A message file as the XML it is: its byte-order mark and its declaration
// say how its characters are written (UTF-8, UTF-16, ISO-8859-1,
// windows-1252 and the other encodings the engine reads), and the envelope
// carries them as UTF-8.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace mdfe::transmission {

// The file's text in UTF-8, the declaration left as it stands. None when the
// bytes are not what the mark and the declaration say (a byte no character
// of the encoding has, an unknown encoding, a declaration at odds with the
// mark, a lone surrogate) or the text holds a NUL character.
std::optional<std::string> DecodeMessageFile(std::string_view bytes);

}  // namespace mdfe::transmission
