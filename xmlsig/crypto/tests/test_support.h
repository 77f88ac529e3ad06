// Helpers shared by the crypto tests: octets as hex and made-up octets, with
// the shared temporary folder, files and peer commands (sha1sum, openssl).
#pragma once

#include <string>

#include "testsupport/files.h"
#include "testsupport/shell_command.h"
#include "testsupport/temp_folder.h"
#include "xmlsig/core/text.h"

namespace sv::test {

using mdfe::testsupport::OutputOf;
using mdfe::testsupport::Quote;
using mdfe::testsupport::TempFolder;
using mdfe::testsupport::WriteFile;

std::string Hex(const Octets& octets);  // lower-case, no separators
Octets FromHex(std::string_view hex);   // ignores blanks and colons

// Deterministic pseudo-random octets.
Octets PseudoRandom(std::size_t length, std::uint32_t seed);

}  // namespace sv::test
