// The reply file's encoding: UTF-8 behind a byte-order mark.
#pragma once

#include <string>
#include <vector>

namespace mdfe::transmission {

// Re-encodes the list's text (its lines, each followed by CR LF) from the
// system's 8-bit code page, which is UTF-8 here, to UTF-8, puts EF BB BF in
// front and sets the result back as the list's text. False, with the list
// unchanged, when the text is not valid UTF-8.
bool fncConverteUTF8BOM(std::vector<std::string>& list);

}  // namespace mdfe::transmission
