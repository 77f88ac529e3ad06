// Whole-file reads and writes for tests (testsupport/core/files.h).
#pragma once

#include <filesystem>
#include <string>

#include "testsupport/core/files.h"

namespace mdfe::testsupport {

// The whole content of a file; "" when it cannot be read (a test may ask
// after a file that must not exist). testcore::ReadFile throws instead.
inline std::string ReadFile(const std::filesystem::path& path) { return testcore::TryReadFile(path).value_or(""); }

// The whole content of a file, or nothing when it cannot be read.
using testcore::TryReadFile;

// Replaces the file's content and gives it `mode`, whatever the umask;
// throws std::runtime_error when it fails.
using testcore::WriteFile;

}  // namespace mdfe::testsupport
