// Files the system reads and writes. A write never leaves a truncated target:
// it goes to a temporary file in the target's folder, which is flushed to disk
// and renamed over the target only when every write and the close succeeded.
#pragma once

#include <sys/stat.h>

#include <cstddef>
#include <filesystem>
#include <functional>
#include <string>
#include <string_view>
#include <system_error>
#include <utility>

namespace mdfe::platform {

// A failed file operation: the path and the system's reason.
class FileError : public std::system_error {
public:
  FileError(int error, const std::string& what, const std::filesystem::path& path);
  const std::filesystem::path& Path() const noexcept { return path_; }

private:
  std::filesystem::path path_;
};

// Owns a file descriptor and closes it when it goes.
class UniqueFd {
public:
  UniqueFd() = default;
  explicit UniqueFd(int fd) noexcept : fd_(fd) {}
  ~UniqueFd() { Reset(); }
  UniqueFd(UniqueFd&& other) noexcept : fd_(std::exchange(other.fd_, -1)) {}
  UniqueFd& operator=(UniqueFd&& other) noexcept {
    if (this != &other) Reset(std::exchange(other.fd_, -1));
    return *this;
  }
  UniqueFd(const UniqueFd&) = delete;
  UniqueFd& operator=(const UniqueFd&) = delete;

  int Get() const noexcept { return fd_; }
  explicit operator bool() const noexcept { return fd_ >= 0; }
  void Reset(int fd = -1) noexcept;

private:
  int fd_ = -1;
};

// Writes every byte, retrying interrupted and short writes: 0, or the errno
// of the write that failed.
int WriteAll(int fd, std::string_view bytes);

// Reads `fd` to its end, handing each piece to `take`: 0, the errno of the
// read that failed, or EFBIG as soon as more than `limit` bytes arrive (what
// passes the limit is not handed on). The read buffer is wiped afterwards, so
// a reader that keeps secrets in wiped memory leaves no copy behind.
int ReadAll(int fd, std::size_t limit, const std::function<void(const char* data, std::size_t size)>& take);
// The same, appending to `out`.
int ReadAll(int fd, std::size_t limit, std::string& out);

// Replaces `target` with `bytes`; a target that is a symbolic link is written
// through, so the link stays. An existing target keeps its permission bits; a
// new one gets 0666 less the umask. Raises FileError and leaves the target as
// it was on any failure.
void WriteFileAtomic(const std::filesystem::path& target, std::string_view bytes);

// The whole content of a file. Raises FileError.
std::string ReadWholeFile(const std::filesystem::path& path);

// Why a user's document is not read or not replaced.
enum class UserDocumentRefusal {
  NotRegular,   // a FIFO, a device, a folder: never waited on
  NotWritable,  // the caller may not write the file itself
  Changed,      // another program saved it since it was read
};

class UserDocumentError : public FileError {
public:
  UserDocumentError(UserDocumentRefusal refusal, int error, const std::filesystem::path& path);
  UserDocumentRefusal Refusal() const noexcept { return refusal_; }

private:
  UserDocumentRefusal refusal_;
};

// A document of the user's that a program reads and then writes back in
// place (the signing library's path exports, the batch builder's
// write-back). It is replaced only when the caller could write it itself,
// and only when nobody saved it in between: a newer file is never lost.
class UserDocument {
public:
  // Reads the regular file `path` whole and notes its device, inode, size
  // and modification time. Raises UserDocumentError when it is no regular
  // file or when the caller may not write it (as a plain write would need:
  // write access to the file, not merely to its folder), FileError when it
  // cannot be read.
  explicit UserDocument(std::filesystem::path path);

  const std::filesystem::path& Path() const noexcept { return path_; }
  const std::string& Bytes() const noexcept { return bytes_; }

  // Replaces the file with `bytes` the way WriteFileAtomic does (a link is
  // written through). The new file keeps the mode, and the owner and group
  // where the caller may set them. Immediately before the rename the file
  // is checked again: when it is no longer the one read, or the caller may
  // no longer write it, nothing is replaced (UserDocumentError). Raises
  // FileError for any other failure, with the file left as it was.
  void Replace(std::string_view bytes) const;

private:
  std::filesystem::path path_;
  std::string bytes_;
  struct stat read_{};  // what was read
};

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
