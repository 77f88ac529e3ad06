// Whether a file is there, as the checks of the print steps ask it.
#pragma once

#include <filesystem>
#include <string>

namespace mdfe::damdfe {

// True for a file (or a link to one), false for a folder, nothing, or an empty path.
bool FileExists(const std::filesystem::path& path);
bool FileExists(const std::u16string& path);

}  // namespace mdfe::damdfe
