#include "platform/hostfolder/host_folder.h"

#include <mutex>
#include <optional>
#include <system_error>

namespace mdfe::platform {

namespace {
std::mutex& Guard() {
  static std::mutex m;
  return m;
}
std::optional<std::filesystem::path>& Override() {
  static std::optional<std::filesystem::path> folder;
  return folder;
}

std::filesystem::path ExecutableFolder() {
  std::error_code ec;
  const std::filesystem::path exe = std::filesystem::read_symlink("/proc/self/exe", ec);
  if (ec) return std::filesystem::current_path();
  return exe.parent_path();
}
}  // namespace

std::filesystem::path HostFolder::Path() {
  {
    std::lock_guard lock(Guard());
    if (Override()) return *Override();
  }
  // The executable never moves while it runs; computing it once is enough.
  static const std::filesystem::path folder = ExecutableFolder();
  return folder;
}

std::filesystem::path HostFolder::File(std::string_view name) { return Path() / name; }

void HostFolder::PointAt(const std::filesystem::path& folder) {
  std::lock_guard lock(Guard());
  Override() = folder;
}

void HostFolder::Reset() {
  std::lock_guard lock(Guard());
  Override().reset();
}

ScopedHostFolder::ScopedHostFolder(const std::filesystem::path& folder) {
  std::lock_guard lock(Guard());
  hadPrevious_ = Override().has_value();
  if (hadPrevious_) previous_ = *Override();
  Override() = folder;
}

ScopedHostFolder::~ScopedHostFolder() {
  std::lock_guard lock(Guard());
  if (hadPrevious_)
    Override() = previous_;
  else
    Override().reset();
}

}  // namespace mdfe::platform
