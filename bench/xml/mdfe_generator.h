// A synthetic MDF-e of about the size asked for: the header groups of a real
// manifest, then as many unloading municipalities with their transport
// documents as it takes, the totals, a QR-code supplement and a signature.
// Deterministic, so every run parses the same bytes.
#pragma once

#include <cstddef>
#include <string>

namespace bench {

// Flat: no white space between the elements. Indented: each element on a
// line of its own, as an editor or a pretty-printer writes it.
enum class Layout { Flat, Indented };

// UTF-8 bytes with an XML declaration, at least `bytes` long (a few hundred more at most).
std::string GenerateMdfe(std::size_t bytes, Layout layout = Layout::Flat);

}  // namespace bench
