#include "xmlsig/core/file_read.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstddef>

#include "xmlsig/core/byte_order_mark.h"

namespace sv {

namespace {

// Reads up to `count` bytes at `offset`: the bytes read (fewer only at the
// end of the file), or -1 with errno set.
ssize_t ReadAt(int fd, std::uint8_t* buffer, std::size_t count, off_t offset) {
  std::size_t done = 0;
  while (done < count) {
    const ssize_t n = ::pread(fd, buffer + done, count - done, offset + static_cast<off_t>(done));
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) return -1;
    if (n == 0) break;
    done += static_cast<std::size_t>(n);
  }
  return static_cast<ssize_t>(done);
}

bool IsBlank(std::uint32_t unit) { return unit == ' ' || unit == '\t' || unit == '\r' || unit == '\n'; }

// The code unit at `u`: one byte, or two in the byte order of the mark.
std::uint32_t UnitAt(const std::uint8_t* u, MarkedEncoding encoding) {
  switch (encoding) {
    case MarkedEncoding::Utf16LE: return std::uint32_t{u[1]} << 8 | u[0];
    case MarkedEncoding::Utf16BE: return std::uint32_t{u[0]} << 8 | u[1];
    default: return u[0];
  }
}

}  // namespace

std::string SizeLimitText(std::uint64_t bytes) {
  if (bytes >= (std::uint64_t{1} << 20) && bytes % (std::uint64_t{1} << 20) == 0)
    return std::to_string(bytes >> 20) + " MiB";
  if (bytes >= 1024 && bytes % 1024 == 0) return std::to_string(bytes >> 10) + " KiB";
  return std::to_string(bytes) + " bytes";
}

std::optional<ReadFailure> CheckXmlStart(int fd) {
  std::uint8_t head[4] = {};
  const ssize_t got = ReadAt(fd, head, sizeof head, 0);
  if (got < 0) return ReadFailure{errno, FileProblem::ReadFailed};
  const TextStart start = DetectTextStart(head, static_cast<std::size_t>(got));
  const bool wide = start.encoding == MarkedEncoding::Utf16LE || start.encoding == MarkedEncoding::Utf16BE;
  const std::size_t width = wide ? 2 : 1;

  // Blanks are passed over a block at a time: a long run of them costs no
  // more memory than a short one.
  std::uint8_t block[16384];  // a whole number of units
  for (off_t at = static_cast<off_t>(start.markLength);;) {
    const ssize_t n = ReadAt(fd, block, sizeof block, at);
    if (n < 0) return ReadFailure{errno, FileProblem::ReadFailed};
    const std::size_t units = static_cast<std::size_t>(n) / width;
    for (std::size_t i = 0; i < units; ++i) {
      const std::uint32_t unit = UnitAt(block + i * width, start.encoding);
      if (IsBlank(unit)) continue;
      if (unit == '<') return std::nullopt;
      return ReadFailure{EINVAL, FileProblem::NotXml};
    }
    // Nothing but blanks: no first character to judge, and nothing more to
    // read whole than what was just read; the parser says what it lacks.
    if (static_cast<std::size_t>(n) < sizeof block) return std::nullopt;
    at += n;
  }
}

std::optional<ReadFailure> OpenForReading(const std::string& path, const ReadRule& rule, int& fd, struct stat& st) {
  // O_NONBLOCK: a FIFO or a device put under the name is refused, never
  // waited on; a regular file reads the same with or without it.
  fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NOCTTY | O_NONBLOCK);
  if (fd < 0) return ReadFailure{errno, ReadProblem(errno)};
  std::optional<ReadFailure> failure;
  if (::fstat(fd, &st) != 0)
    failure = ReadFailure{errno, FileProblem::ReadFailed};
  else if (!S_ISREG(st.st_mode))
    failure = ReadFailure{S_ISDIR(st.st_mode) ? EISDIR : EINVAL, FileProblem::NotRegular};
  else if (static_cast<std::uint64_t>(st.st_size) > rule.sizeLimit)
    failure = ReadFailure{EFBIG, FileProblem::TooLarge};
  else if (rule.xmlFirst)
    failure = CheckXmlStart(fd);
  if (failure) {
    ::close(fd);
    fd = -1;
  }
  return failure;
}

}  // namespace sv
