#include "platform/files/files.h"

#include <fcntl.h>
#include <string.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <limits>
#include <vector>

#include "xmlsig/core/atomic_file.h"

namespace mdfe::platform {

namespace {

std::string Describe(const std::string& what, const std::filesystem::path& path) {
  return what + " " + path.string();
}

[[noreturn]] void Fail(int error, const std::string& what, const std::filesystem::path& path) {
  throw FileError(error, what, path);
}

const char* Doing(sv::AtomicFileStep step) {
  switch (step) {
    case sv::AtomicFileStep::Create: return "cannot create a temporary file beside";
    case sv::AtomicFileStep::Mode: return "cannot set the mode for";
    case sv::AtomicFileStep::Write: return "cannot write";
    case sv::AtomicFileStep::Flush: return "cannot flush";
    case sv::AtomicFileStep::Close: return "cannot close";
    case sv::AtomicFileStep::Replace: return "cannot replace";
  }
  return "cannot write";
}

const char* RefusalText(UserDocumentRefusal refusal) {
  switch (refusal) {
    case UserDocumentRefusal::NotRegular: return "not a regular file:";
    case UserDocumentRefusal::NotWritable: return "may not be written:";
    case UserDocumentRefusal::Changed: return "changed since it was read:";
  }
  return "";
}

constexpr int kOpenFlags = O_CLOEXEC | O_NOCTTY | O_NONBLOCK;

// The same file, as far as a program that saved it in between could tell.
bool SameFile(const struct stat& a, const struct stat& b) {
  return a.st_dev == b.st_dev && a.st_ino == b.st_ino && a.st_size == b.st_size &&
         a.st_mtim.tv_sec == b.st_mtim.tv_sec && a.st_mtim.tv_nsec == b.st_mtim.tv_nsec;
}

// 0 when the caller may open `path` for writing and it still is the file
// `read` describes; the errno of the refusal otherwise (ESTALE: another
// file, or the same one changed). Nothing is written: opening without
// O_TRUNC changes neither the content nor the times.
int CheckWritable(const std::filesystem::path& path, const struct stat& read, bool& changed) {
  changed = false;
  const UniqueFd fd(::open(path.c_str(), O_WRONLY | kOpenFlags));
  if (!fd) return errno;
  struct stat now{};
  if (::fstat(fd.Get(), &now) != 0) return errno;
  if (!SameFile(now, read)) {
    changed = true;
    return ESTALE;
  }
  return 0;
}

}  // namespace

FileError::FileError(int error, const std::string& what, const std::filesystem::path& path)
    : std::system_error(error, std::generic_category(), Describe(what, path)), path_(path) {}

void UniqueFd::Reset(int fd) noexcept {
  if (fd_ >= 0) ::close(fd_);
  fd_ = fd;
}

int WriteAll(int fd, std::string_view bytes) { return sv::WriteFully(fd, bytes.data(), bytes.size()); }

int ReadAll(int fd, std::size_t limit, const std::function<void(const char*, std::size_t)>& take) {
  char buffer[65536];
  std::size_t total = 0;
  int error = 0;
  for (;;) {
    const ssize_t n = ::read(fd, buffer, sizeof buffer);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) {
      error = errno;
      break;
    }
    if (n == 0) break;
    if (static_cast<std::size_t>(n) > limit - total) {
      error = EFBIG;
      break;
    }
    total += static_cast<std::size_t>(n);
    take(buffer, static_cast<std::size_t>(n));
  }
  explicit_bzero(buffer, sizeof buffer);
  return error;
}

int ReadAll(int fd, std::size_t limit, std::string& out) {
  return ReadAll(fd, limit, [&out](const char* data, std::size_t size) { out.append(data, size); });
}

void WriteFileAtomic(const std::filesystem::path& target, std::string_view bytes) {
  sv::AtomicFileReplacement file;
  auto failure = file.Open(target.string());
  if (!failure) failure = file.Write(bytes.data(), bytes.size());
  if (!failure) failure = file.Commit();
  if (failure) Fail(failure->error, Doing(failure->step), target);
}

std::string ReadWholeFile(const std::filesystem::path& path) {
  const UniqueFd fd(::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NOCTTY));
  if (!fd) Fail(errno, "cannot open", path);
  std::string out;
  // Room for the whole file at once: grown by doubling, the buffer would
  // end up to twice the file.
  struct stat st{};
  if (::fstat(fd.Get(), &st) == 0 && S_ISREG(st.st_mode) && st.st_size > 0) out.reserve(static_cast<std::size_t>(st.st_size));
  if (const int error = ReadAll(fd.Get(), std::numeric_limits<std::size_t>::max(), out))
    Fail(error, "cannot read", path);
  return out;
}

UserDocumentError::UserDocumentError(UserDocumentRefusal refusal, int error, const std::filesystem::path& path)
    : FileError(error, RefusalText(refusal), path), refusal_(refusal) {}

UserDocument::UserDocument(std::filesystem::path path) : path_(std::move(path)) {
  // O_NONBLOCK: a FIFO or a device put under the name is refused, never waited on.
  const UniqueFd fd(::open(path_.c_str(), O_RDONLY | kOpenFlags));
  if (!fd) Fail(errno, "cannot open", path_);
  if (::fstat(fd.Get(), &read_) != 0) Fail(errno, "cannot open", path_);
  if (!S_ISREG(read_.st_mode)) throw UserDocumentError(UserDocumentRefusal::NotRegular, EINVAL, path_);
  bool changed = false;
  if (const int error = CheckWritable(path_, read_, changed))
    throw UserDocumentError(changed ? UserDocumentRefusal::Changed : UserDocumentRefusal::NotWritable, error, path_);
  bytes_.reserve(static_cast<std::size_t>(read_.st_size));  // the file's size, not a doubling buffer's
  if (const int error = ReadAll(fd.Get(), std::numeric_limits<std::size_t>::max(), bytes_)) Fail(error, "cannot read", path_);
}

void UserDocument::Replace(std::string_view bytes) const {
  sv::AtomicFileReplacement file;
  auto failure = file.Open(path_.string());
  if (!failure) {
    // Owner first: changing it clears the set-user-ID and set-group-ID bits,
    // which the mode then puts back. An owner (or a group) the caller may
    // not give away stays the caller's.
    struct stat made{};
    if (::fstat(file.Fd(), &made) == 0 && (made.st_uid != read_.st_uid || made.st_gid != read_.st_gid)) {
      if (::fchown(file.Fd(), read_.st_uid, read_.st_gid) != 0) static_cast<void>(::fchown(file.Fd(), static_cast<uid_t>(-1), read_.st_gid));
      if (::fchmod(file.Fd(), read_.st_mode & 07777) != 0) failure = sv::AtomicFileFailure{sv::AtomicFileStep::Mode, errno};
    }
  }
  if (!failure) failure = file.Write(bytes.data(), bytes.size());
  bool changed = false;
  bool refused = false;
  if (!failure) failure = file.Commit([&] {
    const int error = CheckWritable(path_, read_, changed);
    refused = error != 0;
    return error;
  });
  if (!failure) return;
  if (refused)
    throw UserDocumentError(changed ? UserDocumentRefusal::Changed : UserDocumentRefusal::NotWritable, failure->error,
                            path_);
  Fail(failure->error, Doing(failure->step), path_);
}

PrivateTempFile::PrivateTempFile(std::string_view suffix, const std::filesystem::path& folder) {
  std::string templ = (folder / "mdfe-XXXXXX").string();
  templ += suffix;
  std::vector<char> buf(templ.begin(), templ.end());
  buf.push_back('\0');
  // mkstemps creates the file with mode 0600 whatever the umask.
  fd_ = ::mkostemps(buf.data(), static_cast<int>(suffix.size()), O_CLOEXEC);
  if (fd_ < 0) Fail(errno, "cannot create a temporary file in", folder);
  path_ = buf.data();
}

PrivateTempFile::~PrivateTempFile() { Remove(); }

PrivateTempFile::PrivateTempFile(PrivateTempFile&& other) noexcept
    : path_(std::move(other.path_)), fd_(other.fd_) {
  other.path_.clear();
  other.fd_ = -1;
}

PrivateTempFile& PrivateTempFile::operator=(PrivateTempFile&& other) noexcept {
  if (this != &other) {
    Remove();
    path_ = std::move(other.path_);
    fd_ = other.fd_;
    other.path_.clear();
    other.fd_ = -1;
  }
  return *this;
}

void PrivateTempFile::Replace(std::string_view bytes) {
  if (::ftruncate(fd_, 0) != 0) Fail(errno, "cannot truncate", path_);
  if (::lseek(fd_, 0, SEEK_SET) < 0) Fail(errno, "cannot rewind", path_);
  if (const int error = WriteAll(fd_, bytes)) Fail(error, "cannot write", path_);
}

void PrivateTempFile::Remove() noexcept {
  if (fd_ >= 0) ::close(fd_);
  fd_ = -1;
  if (!path_.empty()) ::unlink(path_.c_str());
  path_.clear();
}

}  // namespace mdfe::platform
