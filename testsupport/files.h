// Whole-file reads and writes for tests.
#pragma once

#include <sys/types.h>

#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace mdfe::testsupport {

// The whole content of a file; "" when it cannot be read (a test may ask
// after a file that must not exist).
std::string ReadFile(const std::filesystem::path& path);

// Replaces the file's content and gives it `mode`, whatever the umask;
// throws std::runtime_error when either fails.
void WriteFile(const std::filesystem::path& path, std::string_view bytes, mode_t mode = 0644);
void WriteFile(const std::filesystem::path& path, const std::vector<std::uint8_t>& octets, mode_t mode = 0644);

}  // namespace mdfe::testsupport
