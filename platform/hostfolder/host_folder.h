// The folder of the running program. Settings files ("DefCertificado.res",
// "proxy_config.res") live there, next to the executable and never next to a
// library, so a host that loads both libraries shares them.
#pragma once

#include <filesystem>
#include <string_view>

namespace mdfe::platform {

class HostFolder {
public:
  // The folder of /proc/self/exe, or the folder a test pointed it at.
  static std::filesystem::path Path();
  // Path() / name.
  static std::filesystem::path File(std::string_view name);

  // Tests: every later Path() answers `folder` until Reset().
  static void PointAt(const std::filesystem::path& folder);
  static void Reset();
};

// Points the host folder at `folder` for one scope, then restores the previous one.
class ScopedHostFolder {
public:
  explicit ScopedHostFolder(const std::filesystem::path& folder);
  ~ScopedHostFolder();
  ScopedHostFolder(const ScopedHostFolder&) = delete;
  ScopedHostFolder& operator=(const ScopedHostFolder&) = delete;

private:
  std::filesystem::path previous_;
  bool hadPrevious_;
};

}  // namespace mdfe::platform
