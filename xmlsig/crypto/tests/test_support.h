// Helpers shared by the crypto tests: made-up octets, DER built by hand, and
// sha1sum's digest as the peer; octets as text come from the engine's
// shared helpers.
#pragma once

#include <string>
#include <vector>

#include "xmlsig/core/text.h"
#include "xmlsig/testsupport/text_helpers.h"

namespace sv::test {

// Deterministic pseudo-random octets.
Octets PseudoRandom(std::size_t length, std::uint32_t seed);

// DER of one tag with this content, and pieces of DER one after the other.
Octets Tlv(std::uint8_t tag, const Octets& content);
Octets Join(const std::vector<Octets>& parts);

// sha1sum's digest of the octets (lower-case hexadecimal); the current test
// fails when sha1sum does not succeed.
std::string PeerSha1(const Octets& data);

}  // namespace sv::test
