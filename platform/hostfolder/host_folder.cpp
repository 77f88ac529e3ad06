/*
 * Finds the running program's folder and the user's home folder, and lets a scope point the
 * program folder elsewhere. HostFolder::Path first reads an override kept in a mutex-guarded
 * optional, which ScopedHostFolder sets and restores. Without an override, it uses the folder of
 * the executable, which is read once from /proc/self/exe. When that link cannot be read, it uses
 * the working folder. File joins a name to that folder.
 */
#include "platform/hostfolder/host_folder.h"

#include <pwd.h>
#include <unistd.h>

#include <cstdlib>
#include <mutex>
#include <system_error>
#include <utility>
#include <vector>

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
}  // namespace

const std::filesystem::path& ExecutablePath() {
  // The executable never moves while it runs; reading it once is enough.
  static const std::filesystem::path exe = [] {
    std::error_code ec;
    std::filesystem::path path = std::filesystem::read_symlink("/proc/self/exe", ec);
    return ec ? std::filesystem::path() : path;
  }();
  return exe;
}

std::optional<std::filesystem::path> HomeFolder() {
  // A HOME that is unset, empty or relative is passed over for the password entry.
  if (const char* home = std::getenv("HOME"); home != nullptr && home[0] == '/') return home;
  const long hint = ::sysconf(_SC_GETPW_R_SIZE_MAX);
  std::vector<char> buffer(hint > 0 ? static_cast<std::size_t>(hint) : 16384);
  passwd entry{};
  passwd* found = nullptr;
  // getpwuid_r gives ERANGE when the buffer is too small, so the buffer doubles from the sysconf
  // hint (or 16384) until the call fits or the buffer reaches 1 MiB.
  while (getpwuid_r(::geteuid(), &entry, buffer.data(), buffer.size(), &found) == ERANGE && buffer.size() < (1u << 20))
    buffer.resize(buffer.size() * 2);
  if (found != nullptr && found->pw_dir != nullptr && found->pw_dir[0] != '\0') return found->pw_dir;
  return std::nullopt;
}

std::filesystem::path HostFolder::Path() {
  {
    std::lock_guard lock(Guard());
    if (Override()) return *Override();
  }
  const std::filesystem::path& exe = ExecutablePath();
  return exe.empty() ? std::filesystem::current_path() : exe.parent_path();
}

std::filesystem::path HostFolder::File(std::string_view name) { return Path() / name; }

ScopedHostFolder::ScopedHostFolder(const std::filesystem::path& folder) {
  std::lock_guard lock(Guard());
  // Keeping the previous override lets nested scopes restore in reverse order, the innermost
  // first.
  previous_ = std::exchange(Override(), folder);
}

ScopedHostFolder::~ScopedHostFolder() {
  std::lock_guard lock(Guard());
  Override() = std::move(previous_);
}

}  // namespace mdfe::platform
