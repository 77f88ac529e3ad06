// Streams over files. A file written by the engine goes through the one
// writer (xmlsig/core/atomic_file.h): a temporary file in the same folder,
// renamed over the target only when every write and the close succeeded and
// the target may still be replaced, so a failed save never leaves a
// truncated file.
#pragma once

#include <string>

#include "xmlsig/core/atomic_file.h"
#include "xmlsig/core/errors.h"
#include "xmlsig/core/file_read.h"
#include "xmlsig/xml/stream.h"

namespace sv {

// A file that was not opened for reading, with the problem a front tells
// its user in its own words (a missing file, a folder, one too large).
class EFileRefused : public EFOpenError {
public:
  EFileRefused(const std::string& message, FileProblem problem) : EFOpenError(message), problem_(problem) {}
  FileProblem Problem() const noexcept { return problem_; }

private:
  FileProblem problem_;
};

// A file opened for reading (others may read it too) under the readers'
// rule (file_read.h): a document unless the caller says otherwise.
class TSvFileStream : public TSvStream {
public:
  // EFileRefused when it cannot be opened or the rule refuses it.
  explicit TSvFileStream(const std::string& path, const ReadRule& rule = kDocumentFile);
  ~TSvFileStream() override;
  TSvFileStream(const TSvFileStream&) = delete;
  TSvFileStream& operator=(const TSvFileStream&) = delete;

  std::size_t Read(void* buffer, std::size_t count) override;
  std::size_t Write(const void* buffer, std::size_t count) override;  // EWriteError: read-only
  std::int64_t Seek(std::int64_t offset, TSvSeekOrigin origin) override;
  void SetSize(std::int64_t size) override;

protected:
  TSvFileStream(int fd, std::string path) : fd_(fd), path_(std::move(path)) {}
  int fd_ = -1;
  std::string path_;
};

// A file written atomically: the bytes go to a hidden temporary file beside
// the target (or beside the file a linked target names); Commit flushes,
// closes and renames it over the target. Destroying an uncommitted stream
// removes the temporary file and leaves the target alone. A target that may
// not be replaced raises EFCreateError at once, or on Commit when it changed
// meanwhile; the message names the problem.
class AtomicFileStream : public TSvFileStream {
public:
  explicit AtomicFileStream(const std::string& target, LinkPolicy links = LinkPolicy::Follow);  // EFCreateError
  ~AtomicFileStream() override;

  std::size_t Read(void* buffer, std::size_t count) override;
  std::size_t Write(const void* buffer, std::size_t count) override;
  void SetSize(std::int64_t size) override;

  void Commit();  // EWriteError / EFCreateError on failure; the target is then unchanged
  const std::string& TemporaryPath() const { return file_.TemporaryPath(); }

private:
  [[noreturn]] void Fail(const AtomicFileFailure& failure) const;
  std::string target_;
  AtomicFileReplacement file_;
  bool committed_ = false;
};

}  // namespace sv
