// The folder of the running program. Settings files ("DefCertificado.res",
// "proxy_config.res") live there, next to the executable and never next to a
// library, so a host that loads both libraries shares them.
#pragma once

#include <filesystem>
#include <optional>
#include <string_view>

namespace mdfe::platform {

class HostFolder {
public:
  // The folder of ExecutablePath() (the working folder when that is unknown),
  // or the folder a ScopedHostFolder points at.
  static std::filesystem::path Path();
  // Path() / name.
  static std::filesystem::path File(std::string_view name);
};

// Points the host folder at `folder` for one scope, then restores the previous one.
class ScopedHostFolder {
public:
  explicit ScopedHostFolder(const std::filesystem::path& folder);
  ~ScopedHostFolder();
  ScopedHostFolder(const ScopedHostFolder&) = delete;
  ScopedHostFolder& operator=(const ScopedHostFolder&) = delete;

private:
  std::optional<std::filesystem::path> previous_;
};

// The running executable (/proc/self/exe), read once; empty when it cannot be read.
const std::filesystem::path& ExecutablePath();

// The user's home folder: HOME when it holds an absolute path, else the
// password entry of the effective user; nullopt when neither gives one.
std::optional<std::filesystem::path> HomeFolder();

}  // namespace mdfe::platform
