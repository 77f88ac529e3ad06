/*
 * Answers whether a path names something other than a folder without throwing: a status error
 * lands in the ignored error_code and reads as not there.
 */
#include "damdfe/prindova/file_exists.h"

#include "xmlsig/core/text.h"

namespace mdfe::damdfe {

bool FileExists(const std::filesystem::path& path) {
  if (path.empty()) return false;
  std::error_code ignored;
  const std::filesystem::file_status status = std::filesystem::status(path, ignored);
  return std::filesystem::exists(status) && !std::filesystem::is_directory(status);
}

bool FileExists(const std::u16string& path) { return FileExists(std::filesystem::path(sv::U16ToUtf8(path))); }

}  // namespace mdfe::damdfe
