#include "xmlsig/xml/file_stream.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "xmlsig/core/errors.h"

namespace sv {

namespace {

std::string Reason(int error) { return std::strerror(error); }

// The reason a target was refused; the system's text for any other failure.
std::string Reason(const AtomicFileFailure& failure) {
  switch (failure.problem) {
    case FileProblem::NotRegular: return "Not a regular file";
    case FileProblem::NotWritable: return "The file may not be written";
    case FileProblem::Changed: return "The file was changed by another program";
    case FileProblem::LinkRefused: return "The file is a symbolic link";
    default: return Reason(failure.error);
  }
}

}  // namespace

// Only a regular file is a document. A FIFO would block the open (or the
// first read) until some writer came, a device may never end, and a folder
// reads as an error later: all three are refused at once, and so is a file
// too large or not XML at all, before it is read (OpenForReading).
TSvFileStream::TSvFileStream(const std::string& path, const ReadRule& rule) : path_(path) {
  struct stat st {};
  const auto failure = OpenForReading(path, rule, fd_, st);
  if (!failure) return;
  std::string reason;
  switch (failure->problem) {
    case FileProblem::NotRegular: reason = failure->error == EISDIR ? Reason(EISDIR) : "Not a regular file"; break;
    case FileProblem::TooLarge: reason = "File too large: over " + SizeLimitText(rule.sizeLimit); break;
    case FileProblem::NotXml: reason = "Not an XML document: it does not begin with \"<\""; break;
    default: reason = Reason(failure->error); break;
  }
  throw EFileRefused("Cannot open file \"" + path + "\". " + reason, failure->problem);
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

AtomicFileStream::AtomicFileStream(const std::string& target, LinkPolicy links)
    : TSvFileStream(-1, ""), target_(target) {
  if (const auto failure = file_.Open(target, links)) Fail(*failure);
  fd_ = file_.Fd();
  path_ = file_.TemporaryPath();
}

// The replacement owns the descriptor: the base class must not close it again.
AtomicFileStream::~AtomicFileStream() { fd_ = -1; }

void AtomicFileStream::Fail(const AtomicFileFailure& failure) const {
  switch (failure.step) {
    case AtomicFileStep::Check:
    case AtomicFileStep::Create:
    case AtomicFileStep::Mode:
    case AtomicFileStep::Replace: throw EFCreateError("Cannot create file \"" + target_ + "\". " + Reason(failure));
    default: throw EWriteError("Stream write error");
  }
}

std::size_t AtomicFileStream::Read(void*, std::size_t) { throw EReadError("Stream read error"); }

std::size_t AtomicFileStream::Write(const void* buffer, std::size_t count) {
  if (const auto failure = file_.Write(buffer, count)) Fail(*failure);
  return count;
}

void AtomicFileStream::SetSize(std::int64_t size) {
  if (const auto failure = file_.Truncate(size)) Fail(*failure);
}

void AtomicFileStream::Commit() {
  if (committed_) return;
  const auto failure = file_.Commit();
  fd_ = file_.Fd();
  if (failure) Fail(*failure);
  committed_ = true;
}

}  // namespace sv
