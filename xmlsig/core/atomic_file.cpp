#include "xmlsig/core/atomic_file.h"

#include <fcntl.h>
#include <sys/stat.h>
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

// The file a chain of symbolic links ends at (which need not exist yet); ELOOP
// for a chain that does not end.
std::optional<std::filesystem::path> FollowLinks(std::filesystem::path path, int& error) {
  for (int hop = 0; hop < 40; ++hop) {
    struct stat st{};
    if (::lstat(path.c_str(), &st) != 0 || !S_ISLNK(st.st_mode)) return path;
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

AtomicFileReplacement::~AtomicFileReplacement() {
  if (fd_ >= 0) ::close(fd_);
  if (!temporary_.empty()) ::unlink(temporary_.c_str());
}

std::optional<AtomicFileFailure> AtomicFileReplacement::Open(const std::string& target) {
  int error = 0;
  const auto replaced = FollowLinks(target, error);
  if (!replaced) return AtomicFileFailure{AtomicFileStep::Create, error};
  const std::filesystem::path folder = replaced->has_parent_path() ? replaced->parent_path() : ".";
  const std::string base = replaced->filename().string();

  // The name starts with a dot so that folder listings (the certificate
  // store, file dialogs) do not pick up a half-written file; O_NOFOLLOW keeps
  // a link planted under that name from redirecting the write.
  for (int attempt = 0;; ++attempt) {
    const std::string candidate = (folder / ("." + base + "." + RandomSuffix() + ".tmp")).string();
    const int fd = ::open(candidate.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC | O_NOFOLLOW, 0666);
    if (fd >= 0) {
      fd_ = fd;
      temporary_ = candidate;
      break;
    }
    if (errno != EEXIST || attempt == 100) return AtomicFileFailure{AtomicFileStep::Create, errno};
  }
  replaced_ = replaced->string();

  struct stat existing{};
  if (::stat(replaced_.c_str(), &existing) == 0 && S_ISREG(existing.st_mode) &&
      ::fchmod(fd_, existing.st_mode & 07777) != 0)
    return AtomicFileFailure{AtomicFileStep::Mode, errno};
  return std::nullopt;
}

std::optional<AtomicFileFailure> AtomicFileReplacement::Write(const void* data, std::size_t size) {
  if (const int error = WriteFully(fd_, data, size)) return AtomicFileFailure{AtomicFileStep::Write, error};
  return std::nullopt;
}

std::optional<AtomicFileFailure> AtomicFileReplacement::Truncate(std::int64_t size) {
  if (::ftruncate(fd_, static_cast<off_t>(size)) != 0) return AtomicFileFailure{AtomicFileStep::Write, errno};
  return std::nullopt;
}

std::optional<AtomicFileFailure> AtomicFileReplacement::Commit(const std::function<int()>& beforeRename) {
  // EINVAL: the file system has no flush to offer; the rename still holds.
  if (::fsync(fd_) != 0 && errno != EINVAL) return AtomicFileFailure{AtomicFileStep::Flush, errno};
  const int fd = fd_;
  fd_ = -1;
  if (::close(fd) != 0) return AtomicFileFailure{AtomicFileStep::Close, errno};
  if (beforeRename)
    if (const int error = beforeRename()) return AtomicFileFailure{AtomicFileStep::Replace, error};
  if (::rename(temporary_.c_str(), replaced_.c_str()) != 0) return AtomicFileFailure{AtomicFileStep::Replace, errno};
  temporary_.clear();

  // Make the rename itself durable; a folder that cannot be flushed (some
  // file systems refuse) does not undo a write that already took place.
  const std::filesystem::path folder = std::filesystem::path(replaced_).parent_path();
  const int dir = ::open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (dir >= 0) {
    ::fsync(dir);
    ::close(dir);
  }
  return std::nullopt;
}

}  // namespace sv
