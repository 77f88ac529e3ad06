// Test support: runs the openssl command line (or any program) without a
// shell, and small file helpers for building store folders.
#pragma once

#include <sys/types.h>

#include <filesystem>
#include <string>
#include <vector>

namespace mdfe::platform::testsupport {

// Runs argv[0] (looked up in PATH) with its output discarded; the exit status.
int Run(const std::vector<std::string>& argv);
// Runs openssl with these arguments and fails the current test when it does not exit 0.
void OpenSsl(const std::vector<std::string>& args);

std::string Read(const std::filesystem::path& path);
void Write(const std::filesystem::path& path, const std::string& bytes, mode_t mode = 0644);

// A fresh folder under /tmp, removed with everything in it.
class TempFolder {
public:
  TempFolder();
  ~TempFolder();
  TempFolder(const TempFolder&) = delete;
  TempFolder& operator=(const TempFolder&) = delete;
  const std::filesystem::path& Path() const { return path_; }

private:
  std::filesystem::path path_;
};

}  // namespace mdfe::platform::testsupport
