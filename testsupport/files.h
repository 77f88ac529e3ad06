// Whole-file reads and writes for tests (testsupport/core/files.h).
#pragma once

#include <filesystem>
#include <string>

#include "testsupport/core/files.h"

namespace mdfe::testsupport {

// The whole content of a file; throws std::runtime_error naming the file
// when it cannot be read.
using testcore::ReadFile;

// The whole content of a file, or nothing when it cannot be read (a file
// that must not exist, for one).
using testcore::TryReadFile;

// Replaces the file's content and gives it `mode`, whatever the umask;
// throws std::runtime_error when it fails.
using testcore::WriteFile;

}  // namespace mdfe::testsupport
