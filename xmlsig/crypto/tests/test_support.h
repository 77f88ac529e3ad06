// Helpers shared by the crypto tests: a private temporary folder, files, and
// running a peer program (sha1sum, openssl) to compare with.
#pragma once

#include <filesystem>
#include <string>

#include "xmlsig/core/text.h"

namespace sv::test {

class TempDir {
public:
  TempDir();
  ~TempDir();
  TempDir(const TempDir&) = delete;
  TempDir& operator=(const TempDir&) = delete;
  const std::filesystem::path& Path() const { return path_; }
  std::filesystem::path operator/(const std::string& name) const { return path_ / name; }

private:
  std::filesystem::path path_;
};

void WriteFile(const std::filesystem::path& path, const Octets& octets);
Octets ReadFile(const std::filesystem::path& path);

// Standard output of a shell command; the test fails when it exits non-zero.
std::string Run(const std::string& command);
// Single-quoted for the shell.
std::string Quote(const std::filesystem::path& path);

std::string Hex(const Octets& octets);  // lower-case, no separators
Octets FromHex(std::string_view hex);   // ignores blanks and colons

// Deterministic pseudo-random octets.
Octets PseudoRandom(std::size_t length, std::uint32_t seed);

}  // namespace sv::test
