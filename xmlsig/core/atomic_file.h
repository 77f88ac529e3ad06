// Replacing a file so that a failure never leaves it truncated: the bytes go
// to a hidden temporary file beside the target, which is flushed and renamed
// over the target only when every write succeeded. A target that is a
// symbolic link is written through: the file it names is replaced and the
// link stays. Failures come back as the step and its errno, for the caller's
// own message or exception.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>

namespace sv {

// Writes every byte, retrying interrupted and short writes: 0, or the errno of
// the write that failed (EIO when the file takes no more bytes).
int WriteFully(int fd, const void* data, std::size_t size);

enum class AtomicFileStep { Create, Mode, Write, Flush, Close, Replace };

struct AtomicFileFailure {
  AtomicFileStep step;
  int error;  // errno
};

class AtomicFileReplacement {
public:
  AtomicFileReplacement() = default;
  ~AtomicFileReplacement();  // an uncommitted temporary file is removed
  AtomicFileReplacement(const AtomicFileReplacement&) = delete;
  AtomicFileReplacement& operator=(const AtomicFileReplacement&) = delete;

  // Creates the temporary file for `target`. It takes the permission bits of
  // an existing target, else 0666 less the umask.
  std::optional<AtomicFileFailure> Open(const std::string& target);
  std::optional<AtomicFileFailure> Write(const void* data, std::size_t size);
  std::optional<AtomicFileFailure> Truncate(std::int64_t size);
  // Flushes, closes and renames the temporary file over the target, then
  // flushes the folder; after a failure the target is as it was.
  // `beforeRename`, when given, runs after the close, just before the
  // rename: an errno it returns ends the commit there (a Replace failure).
  std::optional<AtomicFileFailure> Commit(const std::function<int()>& beforeRename = nullptr);

  int Fd() const { return fd_; }  // -1 once committed
  const std::string& TemporaryPath() const { return temporary_; }

private:
  int fd_ = -1;
  std::string replaced_;  // the target, or the file its link names
  std::string temporary_;
};

}  // namespace sv
