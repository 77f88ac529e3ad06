// A private folder for a test or a benchmark run, removed with everything in
// it on every way out that a process can still act on.
#pragma once

#include <sys/types.h>

#include <filesystem>
#include <string>
#include <string_view>

namespace mdfe::testcore {

// A fresh folder (mode 0700) under `parent`, the system's temporary folder
// when empty, named `prefix` and six random characters. It is removed when
// the object goes away, when the process calls exit() with the object still
// alive, and when the process is ended by a signal it can catch (SIGINT,
// SIGTERM, SIGHUP, SIGQUIT, SIGABRT from abort() and std::terminate, and the
// fault signals while no other handler holds them). A forked child that ends
// leaves the folder to the process that made it. Throws std::runtime_error
// when the folder cannot be made.
class TempFolder {
public:
  explicit TempFolder(std::string_view prefix = "mdfe-test-", const std::filesystem::path& parent = {});
  ~TempFolder();
  TempFolder(const TempFolder&) = delete;
  TempFolder& operator=(const TempFolder&) = delete;

  const std::filesystem::path& Path() const { return path_; }
  std::filesystem::path operator/(const std::string& name) const { return path_ / name; }

private:
  std::filesystem::path path_;
  pid_t owner_;
  int slot_;  // in the table the signal handlers read; -1 when not in it
};

}  // namespace mdfe::testcore
