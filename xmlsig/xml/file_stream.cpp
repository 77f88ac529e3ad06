#include "xmlsig/xml/file_stream.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <random>

#include "xmlsig/core/errors.h"

namespace sv {

namespace {

std::string Reason(int error) { return std::strerror(error); }

std::string FileMessage(const char* what, const std::string& path, int error) {
  return std::string(what) + " \"" + path + "\". " + Reason(error);
}

}  // namespace

TSvFileStream::TSvFileStream(const std::string& path) : path_(path) {
  fd_ = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd_ < 0) throw EFOpenError(FileMessage("Cannot open file", path, errno));
}

TSvFileStream::~TSvFileStream() {
  if (fd_ >= 0) ::close(fd_);
}

std::size_t TSvFileStream::Read(void* buffer, std::size_t count) {
  std::size_t done = 0;
  auto* out = static_cast<char*>(buffer);
  while (done < count) {
    const ssize_t n = ::read(fd_, out + done, count - done);
    if (n < 0) {
      if (errno == EINTR) continue;
      throw EReadError("Stream read error");
    }
    if (n == 0) break;
    done += static_cast<std::size_t>(n);
  }
  return done;
}

std::size_t TSvFileStream::Write(const void*, std::size_t) {
  throw EWriteError("Stream write error");
}

std::int64_t TSvFileStream::Seek(std::int64_t offset, TSvSeekOrigin origin) {
  const int whence = origin == TSvSeekOrigin::Beginning ? SEEK_SET
                     : origin == TSvSeekOrigin::Current ? SEEK_CUR
                                                        : SEEK_END;
  const off_t r = ::lseek(fd_, static_cast<off_t>(offset), whence);
  if (r < 0) throw EReadError("Stream read error");
  return r;
}

void TSvFileStream::SetSize(std::int64_t) { throw EWriteError("Stream write error"); }

TSvAtomicFileStream::TSvAtomicFileStream(const std::string& target) : TSvFileStream(-1, ""), target_(target) {
  // The temporary file takes the target's permissions when it exists, else
  // those of a newly created file (0666 less the umask, applied by open).
  struct stat st {};
  const bool exists = ::stat(target.c_str(), &st) == 0;
  std::random_device rd;
  std::mt19937_64 rng((static_cast<std::uint64_t>(rd()) << 32) ^ rd() ^ static_cast<std::uint64_t>(::getpid()));
  static constexpr char kAlphabet[] = "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789";
  int lastError = 0;
  for (int attempt = 0; attempt < 100; ++attempt) {
    std::string candidate = target + ".";
    for (int i = 0; i < 6; ++i) candidate += kAlphabet[rng() % (sizeof(kAlphabet) - 1)];
    const int fd = ::open(candidate.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
    if (fd >= 0) {
      fd_ = fd;
      path_ = candidate;
      if (exists) ::fchmod(fd_, st.st_mode & 07777);
      return;
    }
    lastError = errno;
    if (lastError != EEXIST) break;
  }
  throw EFCreateError(FileMessage("Cannot create file", target, lastError));
}

TSvAtomicFileStream::~TSvAtomicFileStream() {
  if (!committed_) {
    if (fd_ >= 0) ::close(fd_);
    fd_ = -1;
    if (!path_.empty()) ::unlink(path_.c_str());
  }
}

std::size_t TSvAtomicFileStream::Read(void*, std::size_t) { throw EReadError("Stream read error"); }

std::size_t TSvAtomicFileStream::Write(const void* buffer, std::size_t count) {
  std::size_t done = 0;
  const auto* in = static_cast<const char*>(buffer);
  while (done < count) {
    const ssize_t n = ::write(fd_, in + done, count - done);
    if (n < 0) {
      if (errno == EINTR) continue;
      throw EWriteError("Stream write error");
    }
    done += static_cast<std::size_t>(n);
  }
  return done;
}

void TSvAtomicFileStream::SetSize(std::int64_t size) {
  if (::ftruncate(fd_, static_cast<off_t>(size)) != 0) throw EWriteError("Stream write error");
}

void TSvAtomicFileStream::Commit() {
  if (committed_) return;
  if (::fsync(fd_) != 0 && errno != EINVAL) throw EWriteError("Stream write error");
  const int fd = fd_;
  fd_ = -1;
  if (::close(fd) != 0) throw EWriteError("Stream write error");
  if (::rename(path_.c_str(), target_.c_str()) != 0)
    throw EFCreateError(FileMessage("Cannot create file", target_, errno));
  committed_ = true;
}

}  // namespace sv
