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
  if (const int error = ReadAll(fd.Get(), std::numeric_limits<std::size_t>::max(), out))
    Fail(error, "cannot read", path);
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

void ReplaceUserDocument(const std::filesystem::path& document, std::string_view asRead, std::string_view bytes) {
  // Opening for writing, without O_TRUNC, changes nothing and asks exactly
  // what a plain save would need; O_NONBLOCK keeps a FIFO from blocking it.
  const UniqueFd fd(::open(document.c_str(), O_WRONLY | O_CLOEXEC | O_NOCTTY | O_NONBLOCK));
  if (!fd) Fail(errno, "may not be written:", document);
  struct stat st{};
  if (::fstat(fd.Get(), &st) != 0) Fail(errno, "cannot open", document);
  if (!S_ISREG(st.st_mode)) Fail(EINVAL, "not a regular file:", document);
  if (ReadWholeFile(document) != asRead) Fail(ESTALE, "changed since it was read:", document);
  WriteFileAtomic(document, bytes);
}

}  // namespace mdfe::platform
