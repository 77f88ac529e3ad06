#include "platform/files/files.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <memory>
#include <random>
#include <vector>

namespace mdfe::platform {

namespace {

std::string Describe(const std::string& what, const std::filesystem::path& path) {
  return what + " " + path.string();
}

[[noreturn]] void Fail(int error, const std::string& what, const std::filesystem::path& path) {
  throw FileError(error, what, path);
}

// Writes everything or reports the errno of the write that failed.
int WriteAll(int fd, std::string_view bytes) {
  std::size_t done = 0;
  while (done < bytes.size()) {
    const ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
    if (n < 0) {
      if (errno == EINTR) continue;
      return errno;
    }
    if (n == 0) return EIO;
    done += static_cast<std::size_t>(n);
  }
  return 0;
}

std::string RandomSuffix() {
  static constexpr char kAlphabet[] = "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789";
  thread_local std::mt19937_64 engine{std::random_device{}()};
  std::uniform_int_distribution<int> pick(0, static_cast<int>(sizeof kAlphabet) - 2);
  std::string s(10, ' ');
  for (char& c : s) c = kAlphabet[pick(engine)];
  return s;
}

// Owns a temporary path until it is either renamed away or removed.
class PendingFile {
public:
  explicit PendingFile(std::filesystem::path path) : path_(std::move(path)) {}
  ~PendingFile() {
    if (fd_ >= 0) ::close(fd_);
    if (!path_.empty()) ::unlink(path_.c_str());
  }
  PendingFile(const PendingFile&) = delete;
  PendingFile& operator=(const PendingFile&) = delete;
  int& Fd() { return fd_; }
  const std::filesystem::path& Path() const { return path_; }
  void Committed() { path_.clear(); }

private:
  std::filesystem::path path_;
  int fd_ = -1;
};

}  // namespace

FileError::FileError(int error, const std::string& what, const std::filesystem::path& path)
    : std::system_error(error, std::generic_category(), Describe(what, path)), path_(path) {}

void WriteFileAtomic(const std::filesystem::path& target, std::string_view bytes) {
  const std::filesystem::path folder = target.has_parent_path() ? target.parent_path() : ".";
  const std::string base = target.filename().string();

  // The temporary name starts with a dot so that folder listings (the
  // certificate store, file dialogs) do not pick it up half-written.
  std::unique_ptr<PendingFile> pending;
  for (int attempt = 0;; ++attempt) {
    auto candidate = std::make_unique<PendingFile>(folder / ("." + base + "." + RandomSuffix() + ".tmp"));
    candidate->Fd() = ::open(candidate->Path().c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC | O_NOFOLLOW, 0666);
    if (candidate->Fd() >= 0) {
      pending = std::move(candidate);
      break;
    }
    const int error = errno;
    candidate->Committed();  // nothing was created: nothing to remove
    if (error != EEXIST || attempt == 100) Fail(error, "cannot create a temporary file beside", target);
  }

  struct stat existing{};
  if (::stat(target.c_str(), &existing) == 0 && S_ISREG(existing.st_mode)) {
    if (::fchmod(pending->Fd(), existing.st_mode & 07777) != 0) Fail(errno, "cannot set the mode for", target);
  }
  if (const int error = WriteAll(pending->Fd(), bytes)) Fail(error, "cannot write", target);
  if (::fsync(pending->Fd()) != 0) Fail(errno, "cannot flush", target);
  const int fd = pending->Fd();
  pending->Fd() = -1;
  if (::close(fd) != 0) Fail(errno, "cannot close", target);
  if (::rename(pending->Path().c_str(), target.c_str()) != 0) Fail(errno, "cannot replace", target);
  pending->Committed();

  // Make the rename itself durable; a folder that cannot be synced (some file
  // systems refuse) does not undo a write that already took place.
  const int dir = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (dir >= 0) {
    ::fsync(dir);
    ::close(dir);
  }
}

std::string ReadWholeFile(const std::filesystem::path& path) {
  const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NOCTTY);
  if (fd < 0) Fail(errno, "cannot open", path);
  std::string out;
  char buffer[65536];
  for (;;) {
    const ssize_t n = ::read(fd, buffer, sizeof buffer);
    if (n < 0) {
      if (errno == EINTR) continue;
      const int error = errno;
      ::close(fd);
      Fail(error, "cannot read", path);
    }
    if (n == 0) break;
    out.append(buffer, static_cast<std::size_t>(n));
  }
  ::close(fd);
  return out;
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
