// Runs libxml2's xmllint, the reference peer, on bytes: the program is
// started directly (no shell), the bytes go to its standard input and its
// output comes back as bytes.
#pragma once

#include <optional>
#include <string>
#include <vector>

namespace sv::test {

bool XmllintInstalled();

// xmllint with `options` on the bytes; what it printed on standard output, or
// nothing when it reports the input as not well-formed (a non-zero status).
std::optional<std::string> Xmllint(const std::vector<std::string>& options, const std::string& bytes);

// The canonical form (xmllint --c14n) of the bytes, or nothing when xmllint rejects them.
inline std::optional<std::string> XmllintCanonical(const std::string& bytes) { return Xmllint({"--c14n"}, bytes); }

// Whether xmllint takes the bytes as a well-formed document.
inline bool XmllintAccepts(const std::string& bytes) { return Xmllint({"--noout"}, bytes).has_value(); }

}  // namespace sv::test
