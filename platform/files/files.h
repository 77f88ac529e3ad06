// Files the system reads and writes. Every write goes through the one writer
// (xmlsig/core/atomic_file.h): a temporary file in the target's folder,
// flushed and renamed over the target only when every write and the close
// succeeded; an existing target only when the user may write that file
// itself and it is still the file found when the write started. Every read
// goes by the readers' one rule (xmlsig/core/file_read.h): a regular file,
// no larger than its reader takes and, for a document, beginning with "<",
// refused at once otherwise.
#pragma once

#include <sys/stat.h>

#include <cstddef>
#include <filesystem>
#include <functional>
#include <string>
#include <string_view>
#include <system_error>
#include <utility>

#include "xmlsig/core/atomic_file.h"
#include "xmlsig/core/file_read.h"

namespace mdfe::platform {

using sv::FileProblem;
using sv::LinkPolicy;
using sv::ReadRule;
// What a reader takes (file_read.h): a document, a batch or a message
// (256 MiB, beginning with "<"); a reply or a logo (256 MiB); a settings file
// (4 KiB).
using sv::kDataFile;
using sv::kDocumentFile;
using sv::kSettingsFile;

// A failed file operation: the path, the system's reason and the problem,
// which the programs tell their users in Portuguese (CauseInPortuguese).
class FileError : public std::system_error {
public:
  FileError(int error, const std::string& what, const std::filesystem::path& path, FileProblem problem);
  const std::filesystem::path& Path() const noexcept { return path_; }
  FileProblem Problem() const noexcept { return problem_; }

private:
  std::filesystem::path path_;
  FileProblem problem_;
};

// The cause of a problem as every program says it: "sem permissão de
// gravação", "alterado por outro programa", "não é um arquivo comum",
// "disco cheio", ...
std::string_view CauseInPortuguese(FileProblem problem);
// The cause of a failure as every program says it: the system's answer
// where it says more than the problem it falls under (a read-only file
// system, an input/output error, a name too long, too many links in the
// path), else the problem's text.
std::string_view CauseInPortuguese(const FileError& error);

// Owns a file descriptor and closes it when it goes.
class UniqueFd {
public:
  UniqueFd() = default;
  explicit UniqueFd(int fd) noexcept : fd_(fd) {}
  ~UniqueFd() { Reset(); }
  UniqueFd(UniqueFd&& other) noexcept : fd_(std::exchange(other.fd_, -1)) {}
  UniqueFd& operator=(UniqueFd&& other) noexcept {
    if (this != &other) Reset(std::exchange(other.fd_, -1));
    return *this;
  }
  UniqueFd(const UniqueFd&) = delete;
  UniqueFd& operator=(const UniqueFd&) = delete;

  int Get() const noexcept { return fd_; }
  explicit operator bool() const noexcept { return fd_ >= 0; }
  void Reset(int fd = -1) noexcept;

private:
  int fd_ = -1;
};

// Writes every byte, retrying interrupted and short writes: 0, or the errno
// of the write that failed.
int WriteAll(int fd, std::string_view bytes);

// Reads `fd` to its end, handing each piece to `take`: 0, the errno of the
// read that failed, or EFBIG as soon as more than `limit` bytes arrive (what
// passes the limit is not handed on). The read buffer is wiped afterwards, so
// a reader that keeps secrets in wiped memory leaves no copy behind.
int ReadAll(int fd, std::size_t limit, const std::function<void(const char* data, std::size_t size)>& take);
// The same, appending to `out`.
int ReadAll(int fd, std::size_t limit, std::string& out);

// A target a write will go to, as it was when it was checked.
struct WriteTarget {
  std::filesystem::path named;  // as the caller named it
  sv::WriteTarget found;
};

// Whether `target` may be written now, before any work is done: an existing
// file is a regular file the user may write, and a new file can be made in
// its folder. Raises FileError with the problem otherwise; nothing is written.
// A write from the result refuses a target that changed after this check.
WriteTarget CheckWriteTarget(const std::filesystem::path& target, LinkPolicy links = LinkPolicy::Follow);

// Replaces or creates `target` with `bytes` under the writer's rule. A file
// the user named follows its links (the file a link ends at is replaced, the
// link stays); a file whose name the program makes up is never written
// through a link (LinkPolicy::Refuse). An existing target keeps its mode, and
// its owner and group where the user may set them; a new one gets 0666 less
// the umask. Raises FileError and leaves the target as it was on any failure.
void WriteFileAtomic(const std::filesystem::path& target, std::string_view bytes,
                     LinkPolicy links = LinkPolicy::Follow);
// The same, from a target checked earlier (before the work that made the
// bytes): refused when the target changed since that check.
void WriteFileAtomic(const WriteTarget& target, std::string_view bytes);

// The FileError of a failure of the writer on `target`, for a caller that
// drives sv::AtomicFileReplacement itself.
FileError FileErrorOf(const sv::AtomicFileFailure& failure, const std::filesystem::path& target);

// The whole content of the regular file `path`, under `rule`: a FIFO, a
// device or a folder is refused at once, never waited on; a file over the
// rule's limit is refused at its fstat (FileProblem::TooLarge), one that is
// no document where the rule asks for one after its first bytes
// (FileProblem::NotXml). Raises FileError.
std::string ReadWholeFile(const std::filesystem::path& path, const ReadRule& rule = kDataFile);

// A settings file beside the program ("DefCertificado.res",
// "proxy_config.res"), at most 4 KiB (a larger one is FileProblem::TooLarge),
// without the UTF-8 byte-order mark a Windows tool may have put in front.
// What it read is wiped from memory it no longer uses. Raises FileError.
std::string ReadSettingsFile(const std::filesystem::path& path);
// How a settings file over its limit is told: the file named, in Portuguese.
std::string SettingsFileTooLargeText(const std::filesystem::path& path);

// A document of the user's that a program reads and then writes back in
// place (the signing library's path exports, the batch builder's
// "Assinar arquivos selecionados" and its reply write-back): the writer's
// rule, with the file as it was read as the file found at the start.
class UserDocument {
public:
  // Reads the regular file `path` whole, under `rule` (ReadWholeFile).
  // Raises FileError when it cannot be read, is no regular file, the rule
  // refuses it, or it may not be replaced (the user may not write the file
  // itself, or no file can be made in its folder).
  explicit UserDocument(std::filesystem::path path, const ReadRule& rule = kDataFile);

  const std::filesystem::path& Path() const noexcept { return path_; }
  const std::string& Bytes() const noexcept { return bytes_; }

  // Gives back the memory of the bytes read, once they were taken in
  // (parsed, say): Bytes() is empty from then on. Replacing still works.
  void ReleaseBytes() noexcept;

  // Replaces the file with `bytes` (a link is written through). Immediately
  // before the rename the file is checked again: when it is no longer the
  // one read, or the user may no longer write it, nothing is replaced.
  // Raises FileError, with the file left as it was.
  void Replace(std::string_view bytes) const;

  // The same replacement written piece by piece, for a writer that streams
  // the new content instead of holding it whole: the temporary file beside
  // the document is made at once, Commit() replaces the document under the
  // same checks as Replace, and a replacement that goes uncommitted leaves
  // the document as it was. Raises FileError.
  class Replacement {
  public:
    explicit Replacement(const UserDocument& document);
    Replacement(const Replacement&) = delete;
    Replacement& operator=(const Replacement&) = delete;

    void Write(const void* data, std::size_t size);
    void Commit();

  private:
    const std::filesystem::path& path_;
    sv::AtomicFileReplacement file_;
  };

private:
  std::filesystem::path path_;
  std::string bytes_;
  sv::WriteTarget read_;  // the file as it was read
};

// A temporary file only this user can read (mode 0600), created with mkstemps
// and removed when the object goes away, whatever happened in between.
class PrivateTempFile {
public:
  // In `folder` (default: the system's temporary folder); the name ends in `suffix`.
  explicit PrivateTempFile(std::string_view suffix = "",
                           const std::filesystem::path& folder = std::filesystem::temp_directory_path());
  ~PrivateTempFile();
  PrivateTempFile(PrivateTempFile&& other) noexcept;
  PrivateTempFile& operator=(PrivateTempFile&& other) noexcept;
  PrivateTempFile(const PrivateTempFile&) = delete;
  PrivateTempFile& operator=(const PrivateTempFile&) = delete;

  const std::filesystem::path& Path() const noexcept { return path_; }

  // Truncates the file and writes `bytes`. Raises FileError.
  void Replace(std::string_view bytes);
  std::string ReadAll() const { return ReadWholeFile(path_); }

private:
  void Remove() noexcept;
  std::filesystem::path path_;
  int fd_ = -1;
};

}  // namespace mdfe::platform
