#include "xmlsig/core/atomic_file.h"

#include <fcntl.h>
#include <stdio.h>
#include <unistd.h>

#include <cerrno>
#include <filesystem>
#include <random>
#include <system_error>

namespace sv {

namespace {

std::string RandomSuffix() {
  static constexpr char kAlphabet[] = "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789";
  thread_local std::mt19937_64 engine{std::random_device{}()};
  std::uniform_int_distribution<int> pick(0, static_cast<int>(sizeof kAlphabet) - 2);
  std::string s(10, ' ');
  for (char& c : s) c = kAlphabet[pick(engine)];
  return s;
}

AtomicFileFailure Failure(AtomicFileStep step, int error, FileProblem problem) { return {step, error, problem}; }

// The problem of a failed write, flush or close.
FileProblem WriteProblem(int error) {
  return error == ENOSPC || error == EDQUOT || error == EFBIG ? FileProblem::DiskFull : FileProblem::WriteFailed;
}

// The problem of a file that cannot be made in a folder, or of a folder
// that cannot be reached.
FileProblem FolderProblem(int error) {
  switch (error) {
    case ENOENT:
    case ENOTDIR: return FileProblem::FolderMissing;
    case EACCES:
    case EPERM:
    case EROFS: return FileProblem::FolderNotWritable;
    default: return WriteProblem(error);
  }
}

// The file a chain of symbolic links ends at (which need not exist yet); ELOOP
// for a chain that does not end. `st` and `statError` tell what lstat found
// at that file, so that the caller need not ask again.
std::optional<std::filesystem::path> FollowLinks(std::filesystem::path path, struct stat& st, int& statError,
                                                 int& error) {
  for (int hop = 0; hop < 40; ++hop) {
    statError = ::lstat(path.c_str(), &st) == 0 ? 0 : errno;
    if (statError != 0 || !S_ISLNK(st.st_mode)) return path;
    std::error_code ec;
    const std::filesystem::path next = std::filesystem::read_symlink(path, ec);
    if (ec) {
      error = ec.value();
      return std::nullopt;
    }
    path = next.is_absolute() ? next : path.parent_path() / next;
  }
  error = ELOOP;
  return std::nullopt;
}

std::string FolderOf(const std::string& file) {
  const std::filesystem::path folder = std::filesystem::path(file).parent_path();
  return folder.empty() ? "." : folder.string();
}

// The same file, as far as a program that saved it in between could tell.
bool SameFile(const struct stat& a, const struct stat& b) {
  return a.st_dev == b.st_dev && a.st_ino == b.st_ino && a.st_size == b.st_size &&
         a.st_mtim.tv_sec == b.st_mtim.tv_sec && a.st_mtim.tv_nsec == b.st_mtim.tv_nsec;
}

// Whether the user may write `path` itself. The effective identity decides,
// with access control lists, read-only mounts and immutable files counted;
// nothing is opened, so nothing watching the file sees a write.
int MayWrite(const std::string& path, int mode) {
  return ::faccessat(AT_FDCWD, path.c_str(), mode, AT_EACCESS) == 0 ? 0 : errno;
}

// The target once more, just before the rename: a refusal when it is no
// longer the file found at the start, or the user may no longer write it.
std::optional<AtomicFileFailure> CheckUnchanged(const WriteTarget& target) {
  struct stat now{};
  if (::lstat(target.file.c_str(), &now) != 0) {
    const int error = errno;
    if (!target.existed && error == ENOENT) return std::nullopt;
    return Failure(AtomicFileStep::Replace, target.existed ? ESTALE : error,
                   target.existed ? FileProblem::Changed : FolderProblem(error));
  }
  if (!target.existed) return Failure(AtomicFileStep::Replace, EEXIST, FileProblem::Changed);
  if (!SameFile(now, target.found)) return Failure(AtomicFileStep::Replace, ESTALE, FileProblem::Changed);
  if (const int error = MayWrite(target.file, W_OK))
    return Failure(AtomicFileStep::Replace, error, FileProblem::NotWritable);
  return std::nullopt;
}

// Renames the temporary file over the target. A target that did not exist
// is created only as long as it still does not: a file made in between is
// never replaced.
int Rename(const std::string& from, const WriteTarget& target) {
  if (!target.existed) {
    if (::renameat2(AT_FDCWD, from.c_str(), AT_FDCWD, target.file.c_str(), RENAME_NOREPLACE) == 0) return 0;
    if (errno != EINVAL && errno != ENOSYS) return errno;
    // A file system without that kind of rename: the check just made stands.
  }
  return ::rename(from.c_str(), target.file.c_str()) == 0 ? 0 : errno;
}

}  // namespace

int WriteFully(int fd, const void* data, std::size_t size) {
  const auto* bytes = static_cast<const char*>(data);
  std::size_t done = 0;
  while (done < size) {
    const ssize_t n = ::write(fd, bytes + done, size - done);
    if (n < 0) {
      if (errno == EINTR) continue;
      return errno;
    }
    if (n == 0) return EIO;
    done += static_cast<std::size_t>(n);
  }
  return 0;
}

std::optional<AtomicFileFailure> FindWriteTarget(const std::string& target, LinkPolicy links, WriteTarget& found) {
  found = WriteTarget{};
  struct stat st{};
  int statError = 0;
  if (links == LinkPolicy::Refuse) {
    statError = ::lstat(target.c_str(), &st) == 0 ? 0 : errno;
    if (statError == 0 && S_ISLNK(st.st_mode)) return Failure(AtomicFileStep::Check, ELOOP, FileProblem::LinkRefused);
    found.file = target;
  } else {
    int error = 0;
    const auto file = FollowLinks(target, st, statError, error);
    if (!file) return Failure(AtomicFileStep::Check, error, FileProblem::WriteFailed);
    found.file = file->string();
  }

  if (statError == 0) {
    if (!S_ISREG(st.st_mode))
      return Failure(AtomicFileStep::Check, S_ISDIR(st.st_mode) ? EISDIR : EINVAL, FileProblem::NotRegular);
    if (const int error = MayWrite(found.file, W_OK))
      return Failure(AtomicFileStep::Check, error, FileProblem::NotWritable);
    found.existed = true;
    found.found = st;
  } else if (statError != ENOENT) {
    return Failure(AtomicFileStep::Check, statError, FolderProblem(statError));
  }

  // The temporary file is made in the folder: the user must be able to make
  // one there, also to replace a file the user may write.
  const std::string folder = FolderOf(found.file);
  struct stat folderStat{};
  if (::stat(folder.c_str(), &folderStat) != 0) return Failure(AtomicFileStep::Check, errno, FolderProblem(errno));
  if (!S_ISDIR(folderStat.st_mode)) return Failure(AtomicFileStep::Check, ENOTDIR, FileProblem::FolderMissing);
  if (const int error = MayWrite(folder, W_OK | X_OK))
    return Failure(AtomicFileStep::Check, error, FolderProblem(error));
  return std::nullopt;
}

AtomicFileReplacement::~AtomicFileReplacement() {
  if (fd_ >= 0) ::close(fd_);
  if (!temporary_.empty()) ::unlink(temporary_.c_str());
}

std::optional<AtomicFileFailure> AtomicFileReplacement::Open(const std::string& target, LinkPolicy links) {
  WriteTarget found;
  if (auto failure = FindWriteTarget(target, links, found)) return failure;
  return Open(found);
}

std::optional<AtomicFileFailure> AtomicFileReplacement::Open(const WriteTarget& found) {
  target_ = found;
  const std::filesystem::path folder = FolderOf(found.file);
  const std::string base = std::filesystem::path(found.file).filename().string();

  // The name starts with a dot so that folder listings (the certificate
  // store, file dialogs) do not pick up a half-written file; O_NOFOLLOW keeps
  // a link planted under that name from redirecting the write. While it is
  // written, a replacement is the user's alone: the mode of the file it
  // replaces comes with the commit, after the writes, which would clear its
  // set-user-ID and set-group-ID bits.
  const mode_t mode = found.existed ? 0600 : 0666;
  for (int attempt = 0;; ++attempt) {
    const std::string candidate = (folder / ("." + base + "." + RandomSuffix() + ".tmp")).string();
    const int fd = ::open(candidate.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC | O_NOFOLLOW, mode);
    if (fd >= 0) {
      fd_ = fd;
      temporary_ = candidate;
      return std::nullopt;
    }
    if (errno != EEXIST || attempt == 100) return Failure(AtomicFileStep::Create, errno, FolderProblem(errno));
  }
}

std::optional<AtomicFileFailure> AtomicFileReplacement::KeepOwnerAndMode() {
  if (!target_.existed) return std::nullopt;
  // Owner first: changing it clears the set-user-ID and set-group-ID bits,
  // which the mode then puts back. An owner (or a group) the user may not
  // give away stays the user's.
  const struct stat& found = target_.found;
  struct stat made{};
  if (::fstat(fd_, &made) == 0 && (made.st_uid != found.st_uid || made.st_gid != found.st_gid) &&
      ::fchown(fd_, found.st_uid, found.st_gid) != 0)
    static_cast<void>(::fchown(fd_, static_cast<uid_t>(-1), found.st_gid));
  if (::fchmod(fd_, found.st_mode & 07777) != 0) return Failure(AtomicFileStep::Mode, errno, FileProblem::WriteFailed);
  return std::nullopt;
}

std::optional<AtomicFileFailure> AtomicFileReplacement::Write(const void* data, std::size_t size) {
  if (const int error = WriteFully(fd_, data, size)) return Failure(AtomicFileStep::Write, error, WriteProblem(error));
  return std::nullopt;
}

std::optional<AtomicFileFailure> AtomicFileReplacement::Truncate(std::int64_t size) {
  if (::ftruncate(fd_, static_cast<off_t>(size)) != 0)
    return Failure(AtomicFileStep::Write, errno, WriteProblem(errno));
  return std::nullopt;
}

std::optional<AtomicFileFailure> AtomicFileReplacement::Commit(const std::function<int()>& beforeRename) {
  if (auto failure = KeepOwnerAndMode()) return failure;
  // EINVAL: the file system has no flush to offer; the rename still holds.
  if (::fsync(fd_) != 0 && errno != EINVAL) return Failure(AtomicFileStep::Flush, errno, WriteProblem(errno));
  const int fd = fd_;
  fd_ = -1;
  if (::close(fd) != 0) return Failure(AtomicFileStep::Close, errno, WriteProblem(errno));
  if (beforeRename)
    if (const int error = beforeRename()) return Failure(AtomicFileStep::Replace, error, FileProblem::WriteFailed);
  if (auto refused = CheckUnchanged(target_)) return refused;
  if (const int error = Rename(temporary_, target_)) {
    const bool appeared = error == EEXIST && !target_.existed;
    return Failure(AtomicFileStep::Replace, error, appeared ? FileProblem::Changed : FolderProblem(error));
  }
  temporary_.clear();

  // Make the rename itself durable; a folder that cannot be flushed (some
  // file systems refuse) does not undo a write that already took place.
  const int dir = ::open(FolderOf(target_.file).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (dir >= 0) {
    ::fsync(dir);
    ::close(dir);
  }
  return std::nullopt;
}

}  // namespace sv
