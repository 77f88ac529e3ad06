// The one writer of every file the system replaces or creates.
//
// The bytes go to a hidden temporary file beside the target, which is flushed
// and renamed over the target only when every write succeeded, so a failure
// never leaves the target truncated. An existing target is replaced only when
// the user may write that file itself (not merely its folder); the new file
// keeps its mode, and its owner and group where the user may set them. It is
// never replaced when it changed since the writer found it when it started:
// device, inode, size and modification time are compared again just before
// the rename, and a file that did not exist then and exists now counts as
// changed. A target that is not a regular file (a FIFO, a device, a folder)
// is refused, and so is one whose folder takes no new file.
//
// A target that is a symbolic link is written through when the user named
// it (the file the link ends at is replaced and the link stays, as an editor
// does), and refused when the program made up its name. Failures come back
// as the step, its errno and the problem, for the caller's own message.
#pragma once

#include <sys/stat.h>

#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>

#include "xmlsig/core/file_problem.h"

namespace sv {

// Writes every byte, retrying interrupted and short writes: 0, or the errno of
// the write that failed (EIO when the file takes no more bytes).
int WriteFully(int fd, const void* data, std::size_t size);

enum class LinkPolicy {
  Follow,  // a file the user named
  Refuse,  // a file whose name the program makes up
};

enum class AtomicFileStep { Check, Create, Mode, Write, Flush, Close, Replace };

struct AtomicFileFailure {
  AtomicFileStep step;
  int error;  // errno
  FileProblem problem;
};

// A writer's target as the writer found it when it started.
struct WriteTarget {
  std::string file;      // the file replaced or created: the named one, or the one its links end at
  bool existed = false;  // when it did, `found` describes it
  struct stat found{};
};

// Whether `target` may be written: an existing file when it is a regular
// file the user may write, a new one when its folder exists; either way only
// when a new file can be made in the folder. Nothing is written. On success
// `found` is the target as it is now, for a writer that starts from it.
std::optional<AtomicFileFailure> FindWriteTarget(const std::string& target, LinkPolicy links, WriteTarget& found);

class AtomicFileReplacement {
public:
  AtomicFileReplacement() = default;
  ~AtomicFileReplacement();  // an uncommitted temporary file is removed
  AtomicFileReplacement(const AtomicFileReplacement&) = delete;
  AtomicFileReplacement& operator=(const AtomicFileReplacement&) = delete;

  // Finds the target (FindWriteTarget) and creates the temporary file.
  std::optional<AtomicFileFailure> Open(const std::string& target, LinkPolicy links = LinkPolicy::Follow);
  // Creates the temporary file for a target found earlier: before some long
  // work, or when the file was read to be written back. The commit then
  // refuses a target that is no longer as it was found.
  std::optional<AtomicFileFailure> Open(const WriteTarget& found);

  std::optional<AtomicFileFailure> Write(const void* data, std::size_t size);
  std::optional<AtomicFileFailure> Truncate(std::int64_t size);
  // Flushes and closes the temporary file, checks the target once more and
  // renames the temporary file over it, then flushes the folder; after a
  // failure the target is as it was. `beforeRename`, when given, runs after
  // the close, just before that last check: an errno it returns ends the
  // commit there (a Replace failure). Tests put another program's save there.
  std::optional<AtomicFileFailure> Commit(const std::function<int()>& beforeRename = nullptr);

  int Fd() const { return fd_; }  // -1 once committed
  const std::string& TemporaryPath() const { return temporary_; }

private:
  std::optional<AtomicFileFailure> KeepOwnerAndMode();

  int fd_ = -1;
  WriteTarget target_;
  std::string temporary_;
};

}  // namespace sv
