// Whole files read and written, with failures reported.
#pragma once

#include <sys/types.h>

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace mdfe::testcore {

// The whole content of a file; throws std::runtime_error when it cannot be read.
std::string ReadFile(const std::filesystem::path& path);

// The whole content of a file, or nothing when it cannot be read (a file that
// must not exist, for example).
std::optional<std::string> TryReadFile(const std::filesystem::path& path);

// Replaces the file's content and gives it `mode`, whatever the umask. The
// mode is set before the first byte goes in, so a key written with 0600 is
// never readable by others. Throws std::runtime_error when opening, writing
// or closing fails.
void WriteFile(const std::filesystem::path& path, std::string_view bytes, mode_t mode = 0644);
void WriteFile(const std::filesystem::path& path, const std::vector<std::uint8_t>& octets, mode_t mode = 0644);

// Files a reader must refuse before reading them whole, made in no time and
// taking no room: a file of `size` bytes that is one hole, and one whose
// `size` zero bytes are allocated on the disk (as a disk image's would be).
// Both begin with `start`. Throw std::runtime_error when they cannot be made.
void MakeSparseFile(const std::filesystem::path& path, std::uint64_t size, std::string_view start = {});
void MakeAllocatedFile(const std::filesystem::path& path, std::uint64_t size, std::string_view start = {});

}  // namespace mdfe::testcore
