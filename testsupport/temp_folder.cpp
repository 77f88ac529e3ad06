/*
 * Makes a fresh, uniquely named folder under the system's temporary directory, raising when
 * mkdtemp fails, and on destruction removes it with all its contents, ignoring any error.
 */
#include "testsupport/temp_folder.h"

#include <stdlib.h>

#include <stdexcept>

namespace mdfe::testsupport {

TempFolder::TempFolder(std::string_view prefix) {
  std::string pattern = (std::filesystem::temp_directory_path() / (std::string(prefix) + "XXXXXX")).string();
  if (::mkdtemp(pattern.data()) == nullptr) throw std::runtime_error("cannot make a folder like " + pattern);
  path_ = pattern;
}

TempFolder::~TempFolder() {
  std::error_code ignored;
  std::filesystem::remove_all(path_, ignored);
}

}  // namespace mdfe::testsupport
