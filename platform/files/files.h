// Files the system reads and writes. A write never leaves a truncated target:
// it goes to a temporary file in the target's folder, which is flushed to disk
// and renamed over the target only when every write and the close succeeded.
#pragma once

#include <filesystem>
#include <string>
#include <string_view>
#include <system_error>

namespace mdfe::platform {

// A failed file operation: the path and the system's reason.
class FileError : public std::system_error {
public:
  FileError(int error, const std::string& what, const std::filesystem::path& path);
  const std::filesystem::path& Path() const noexcept { return path_; }

private:
  std::filesystem::path path_;
};

// Replaces `target` with `bytes`. An existing target keeps its permission
// bits; a new one gets 0666 less the umask. Raises FileError and leaves the
// target as it was on any failure.
void WriteFileAtomic(const std::filesystem::path& target, std::string_view bytes);

// The whole content of a file. Raises FileError.
std::string ReadWholeFile(const std::filesystem::path& path);

// A temporary file only this user can read (mode 0600), created with mkstemps
// and removed when the object goes away, whatever happened in between.
class PrivateTempFile {
public:
  // In `folder` (default: the system's temporary folder); the name ends in `suffix`.
  explicit PrivateTempFile(std::string_view suffix = "",
                           const std::filesystem::path& folder = std::filesystem::temp_directory_path());
  ~PrivateTempFile();
  PrivateTempFile(PrivateTempFile&& other) noexcept;
  PrivateTempFile& operator=(PrivateTempFile&& other) noexcept;
  PrivateTempFile(const PrivateTempFile&) = delete;
  PrivateTempFile& operator=(const PrivateTempFile&) = delete;

  const std::filesystem::path& Path() const noexcept { return path_; }

  // Truncates the file and writes `bytes`. Raises FileError.
  void Replace(std::string_view bytes);
  std::string ReadAll() const { return ReadWholeFile(path_); }

private:
  void Remove() noexcept;
  std::filesystem::path path_;
  int fd_ = -1;
};

}  // namespace mdfe::platform
