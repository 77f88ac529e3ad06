// A private folder for a test, removed with everything in it.
#pragma once

#include <filesystem>
#include <string>
#include <string_view>

namespace mdfe::testsupport {

// A fresh folder under the system's temporary folder, named after `prefix`,
// made with mode 0700; the object's destruction removes it and its content.
class TempFolder {
public:
  explicit TempFolder(std::string_view prefix = "mdfe-test-");
  ~TempFolder();
  TempFolder(const TempFolder&) = delete;
  TempFolder& operator=(const TempFolder&) = delete;

  const std::filesystem::path& Path() const { return path_; }
  std::filesystem::path operator/(const std::string& name) const { return path_ / name; }

private:
  std::filesystem::path path_;
};

}  // namespace mdfe::testsupport
