/*
 * Reads and writes whole files with POSIX calls and turns failures into std::runtime_error
 * messages that carry the path and strerror text. Read is shared by ReadFile, which throws, and
 * TryReadFile, which returns nothing. WriteFile sets the requested mode with fchmod before writing
 * any byte. MakeSparseFile and MakeAllocatedFile write the start bytes, then extend the file with
 * ftruncate, and MakeAllocatedFile also calls posix_fallocate.
 */
#include "testsupport/core/files.h"

#include <errno.h>
#include <fcntl.h>
#include <string.h>
#include <sys/stat.h>
#include <unistd.h>

#include <stdexcept>

namespace mdfe::testcore {

namespace {

// For example: "cannot read /tmp/x: No such file or directory".
std::runtime_error Failure(const char* what, const std::filesystem::path& path, int error) {
  return std::runtime_error(std::string(what) + " " + path.string() + ": " + ::strerror(error));
}

// The content, or the errno of the first failure.
std::optional<std::string> Read(const std::filesystem::path& path, int& error) {
  const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) {
    error = errno;
    return std::nullopt;
  }
  std::string content;
  // Reads in 64 KiB blocks; an EINTR falls through every branch and the loop simply reads again.
  char buffer[65536];
  for (;;) {
    const ssize_t n = ::read(fd, buffer, sizeof buffer);
    if (n > 0) {
      content.append(buffer, static_cast<std::size_t>(n));
    } else if (n == 0) {
      break;
    } else if (errno != EINTR) {
      error = errno;
      ::close(fd);
      return std::nullopt;
    }
  }
  ::close(fd);
  return content;
}

}  // namespace

std::string ReadFile(const std::filesystem::path& path) {
  int error = 0;
  std::optional<std::string> content = Read(path, error);
  if (!content) throw Failure("cannot read", path, error);
  return std::move(*content);
}

std::optional<std::string> TryReadFile(const std::filesystem::path& path) {
  int error = 0;
  return Read(path, error);
}

void WriteFile(const std::filesystem::path& path, std::string_view bytes, mode_t mode) {
  // The creation mode applies only to a new file, so fchmod sets the mode every time, whether or
  // not the file existed or what the umask is.
  const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
  if (fd < 0) throw Failure("cannot open", path, errno);
  if (::fchmod(fd, mode) != 0) {
    const int error = errno;
    ::close(fd);
    throw Failure("cannot set the mode of", path, error);
  }
  std::size_t written = 0;
  while (written < bytes.size()) {
    const ssize_t n = ::write(fd, bytes.data() + written, bytes.size() - written);
    if (n > 0) {
      written += static_cast<std::size_t>(n);
    } else if (n < 0 && errno == EINTR) {
      continue;
    } else {
      // A write that returns 0 sets no errno, so EIO is reported instead.
      const int error = n < 0 ? errno : EIO;
      ::close(fd);
      throw Failure("cannot write", path, error);
    }
  }
  // close can report a write error that was delayed, so its result is checked as well.
  if (::close(fd) != 0) throw Failure("cannot write", path, errno);
}

void WriteFile(const std::filesystem::path& path, const std::vector<std::uint8_t>& octets, mode_t mode) {
  // The byte vector is viewed as characters and passed on, and the same rules apply.
  WriteFile(path, std::string_view(reinterpret_cast<const char*>(octets.data()), octets.size()), mode);
}

namespace {

void MakeLargeFile(const std::filesystem::path& path, std::uint64_t size, std::string_view start, bool allocated) {
  // The start bytes are written with the default mode 0644; ftruncate then extends the file with a
  // hole, or cuts it when the start is longer than size.
  WriteFile(path, start);
  const int fd = ::open(path.c_str(), O_WRONLY | O_CLOEXEC);
  if (fd < 0) throw Failure("cannot open", path, errno);
  int error = 0;
  // The error is kept so the descriptor is closed before any throw.
  if (::ftruncate(fd, static_cast<off_t>(size)) != 0) error = errno;
  // posix_fallocate returns its error; it writes zeros where the file system has no fallocate.
  if (error == 0 && allocated) error = ::posix_fallocate(fd, 0, static_cast<off_t>(size));
  ::close(fd);
  if (error != 0) throw Failure("cannot make a large file", path, error);
}

}  // namespace

void MakeSparseFile(const std::filesystem::path& path, std::uint64_t size, std::string_view start) {
  MakeLargeFile(path, size, start, false);
}

void MakeAllocatedFile(const std::filesystem::path& path, std::uint64_t size, std::string_view start) {
  MakeLargeFile(path, size, start, true);
}

}  // namespace mdfe::testcore
