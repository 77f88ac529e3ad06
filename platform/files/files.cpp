/*
 * Implements the file layer: errors with Portuguese causes, descriptor reads and writes, atomic
 * writes, whole-file reads, settings files, user documents, and private temporary files. A read
 * goes through OpenRegular, which opens under a ReadRule and returns the fstat data, and then
 * ReadOpened, which reads into a string reserved to that size and capped at the rule's limit. A
 * write takes the target from sv::FindWriteTarget and then drives sv::AtomicFileReplacement
 * through Open, Write and Commit. Every writer failure becomes a FileError through FileErrorOf and
 * Doing. UserDocument joins both paths: it checks that the file it opened is the write target, so
 * a later replacement is checked against the file actually read.
 */
#include "platform/files/files.h"

#include <fcntl.h>
#include <string.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <cstring>
#include <vector>

#include "xmlsig/core/atomic_file.h"

namespace mdfe::platform {

namespace {

// For example, "cannot open" and "/x/absent" give "cannot open /x/absent". std::system_error then
// adds the errno text to what().
std::string Describe(const std::string& what, const std::filesystem::path& path) {
  return what + " " + path.string();
}

[[noreturn]] void Fail(int error, const std::string& what, const std::filesystem::path& path, FileProblem problem) {
  throw FileError(error, what, path, problem);
}

// What the writer was doing, or why it refused.
const char* Doing(const sv::AtomicFileFailure& failure) {
  switch (failure.problem) {
    case FileProblem::NotRegular: return "not a regular file:";
    case FileProblem::NotWritable: return "may not be written:";
    case FileProblem::Changed: return "changed since it was found:";
    case FileProblem::LinkRefused: return "a symbolic link, never written through:";
    default: break;
  }
  switch (failure.step) {
    case sv::AtomicFileStep::Check: return "cannot write";
    case sv::AtomicFileStep::Create: return "cannot create a temporary file beside";
    case sv::AtomicFileStep::Mode: return "cannot set the mode for";
    case sv::AtomicFileStep::Write: return "cannot write";
    case sv::AtomicFileStep::Flush: return "cannot flush";
    case sv::AtomicFileStep::Close: return "cannot close";
    case sv::AtomicFileStep::Replace: return "cannot replace";
  }
  return "cannot write";
}

// Opens `path` for reading under `rule`; `st` describes it.
UniqueFd OpenRegular(const std::filesystem::path& path, const ReadRule& rule, struct stat& st) {
  // fd stays -1 unless the open succeeds. Each case calls the [[noreturn]] Fail, so none falls
  // into the next one.
  int fd = -1;
  if (const auto failure = sv::OpenForReading(path.string(), rule, fd, st)) {
    switch (failure->problem) {
      case FileProblem::NotRegular: Fail(failure->error, "not a regular file:", path, failure->problem);
      case FileProblem::TooLarge: Fail(failure->error, "too large to read:", path, failure->problem);
      case FileProblem::NotXml: Fail(failure->error, "not an XML document:", path, failure->problem);
      default: Fail(failure->error, "cannot open", path, failure->problem);
    }
  }
  // From here the descriptor is owned by the UniqueFd, which closes it when the caller's value
  // goes, on a throw as well.
  return UniqueFd(fd);
}

// Reads the file `fd` (as `st` describes it) whole, under the rule's limit
// also when it grows while it is read.
void ReadOpened(const UniqueFd& fd, const struct stat& st, const ReadRule& rule, const std::filesystem::path& path,
                std::string& out) {
  // With the room reserved, ReadAll reads straight into the string. A file that grew since its
  // fstat continues through ReadAll's spill buffer, still capped at rule.sizeLimit.
  out.reserve(static_cast<std::size_t>(st.st_size));  // the file's size, not a doubling buffer's
  if (const int error = ReadAll(fd.Get(), static_cast<std::size_t>(rule.sizeLimit), out))
    Fail(error, "cannot read", path, sv::ReadProblem(error));
}

// Each step runs only when the one before it succeeded. The first failure is reported under the
// path the caller named, not the resolved one.
void Write(const sv::WriteTarget& found, const std::filesystem::path& named, std::string_view bytes) {
  sv::AtomicFileReplacement file;
  auto failure = file.Open(found);
  if (!failure) failure = file.Write(bytes.data(), bytes.size());
  if (!failure) failure = file.Commit();
  if (failure) throw FileErrorOf(*failure, named);
}

}  // namespace

FileError::FileError(int error, const std::string& what, const std::filesystem::path& path, FileProblem problem)
    : std::system_error(error, std::generic_category(), Describe(what, path)), path_(path), problem_(problem) {}

// The limit every reader but the settings' takes, as the table says it.
static_assert(sv::kFileSizeLimit == std::uint64_t{256} << 20);

// The return after the switch covers a value outside the listed enumerators.
std::string_view CauseInPortuguese(FileProblem problem) {
  switch (problem) {
    case FileProblem::ReadFailed: return "não pôde ser lido";
    case FileProblem::WriteFailed: return "não pôde ser gravado";
    case FileProblem::NotFound: return "não foi encontrado";
    case FileProblem::NotReadable: return "sem permissão de leitura";
    case FileProblem::NotRegular: return "não é um arquivo comum";
    case FileProblem::TooLarge: return "grande demais (mais de 256 MiB)";
    case FileProblem::NotXml: return "não é um documento XML (não começa com \"<\")";
    case FileProblem::NotWritable: return "sem permissão de gravação";
    case FileProblem::Changed: return "alterado por outro programa";
    case FileProblem::LinkRefused: return "é um link simbólico";
    case FileProblem::DiskFull: return "disco cheio";
    case FileProblem::FolderMissing: return "a pasta não existe";
    case FileProblem::FolderNotWritable: return "sem permissão de gravação na pasta";
  }
  return "não pôde ser gravado";
}

// For example, EROFS under NotWritable gives the read-only text. An errno outside these four falls
// back to the problem's text.
std::string_view CauseInPortuguese(const FileError& error) {
  // A link the program refuses to follow fails with ELOOP too: its problem says it better.
  if (error.Problem() != FileProblem::LinkRefused) {
    switch (error.code().value()) {
      case EROFS: return "o sistema de arquivos é somente leitura";
      case EIO: return "erro de entrada e saída do disco";
      case ENAMETOOLONG: return "o nome é longo demais";
      case ELOOP: return "links simbólicos demais no caminho";
      default: break;
    }
  }
  return CauseInPortuguese(error.Problem());
}

// Only a valid descriptor is closed before the new one is taken, so Reset() on an empty UniqueFd
// closes nothing.
void UniqueFd::Reset(int fd) noexcept {
  if (fd_ >= 0) ::close(fd_);
  fd_ = fd;
}

int WriteAll(int fd, std::string_view bytes) { return sv::WriteFully(fd, bytes.data(), bytes.size()); }

// A read interrupted by a signal is retried, and the loop ends at end of file (0) or on an error.
// Within the loop total never exceeds limit, so limit - total cannot wrap.
int ReadAll(int fd, std::size_t limit, const std::function<void(const char*, std::size_t)>& take) {
  char buffer[65536];
  std::size_t total = 0;
  std::size_t used = 0;  // of the buffer: only that much is wiped
  int error = 0;
  for (;;) {
    const ssize_t n = ::read(fd, buffer, sizeof buffer);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) {
      error = errno;
      break;
    }
    if (n == 0) break;
    // used tracks the largest read, so the wipe covers only buffer bytes that were ever filled.
    used = std::max(used, static_cast<std::size_t>(n));
    // The check comes before take. With a limit of 10 and 8 bytes taken, a 5-byte read gives 5 >
    // 2, so EFBIG is returned and none of those 5 bytes are handed on.
    if (static_cast<std::size_t>(n) > limit - total) {
      error = EFBIG;
      break;
    }
    total += static_cast<std::size_t>(n);
    take(buffer, static_cast<std::size_t>(n));
  }
  // The wipe runs on every exit, including errors and EFBIG.
  explicit_bzero(buffer, used);
  return error;
}

// Each round reads into the string's spare capacity when there is any, and otherwise into spill.
// For a 100-byte file with 100 bytes reserved, the first round fills the string in place, and the
// next reads 0 bytes into spill and ends without growing the string.
int ReadAll(int fd, std::size_t limit, std::string& out) {
  for (;;) {
    // Straight into the room the caller reserved (one that knows the size
    // reserves it); past it through a small buffer, so that finding the end
    // of the file costs the string no growth.
    char spill[4096];
    const std::size_t start = out.size();
    const bool inPlace = out.capacity() > start;
    if (inPlace) out.resize(out.capacity());
    char* const into = inPlace ? out.data() + start : spill;
    const std::size_t count = inPlace ? out.size() - start : sizeof spill;
    ssize_t n;
    do {
      n = ::read(fd, into, count);
    } while (n < 0 && errno == EINTR);
    const int error = n < 0 ? errno : 0;
    const std::size_t got = n > 0 ? static_cast<std::size_t>(n) : 0;
    // Shrinks back to the bytes that arrived. On end of file or an error, got is 0 and the size
    // returns to start.
    if (inPlace) out.resize(start + got);
    // min(start, limit) keeps the subtraction from wrapping when out already held more than limit.
    // With limit 4096, start 4000 and got 200, 200 > 96, so the 200 bytes are wiped and out keeps
    // its 4000.
    if (got > limit - std::min(start, limit)) {
      if (inPlace) explicit_bzero(out.data() + start, got);
      out.resize(start);  // what passes the limit is not handed on
      explicit_bzero(spill, sizeof spill);
      return EFBIG;
    }
    if (!inPlace) {
      out.append(spill, got);
      explicit_bzero(spill, got);
    }
    // The limit is checked before this return, and a round with got 0 never trips it. A result of
    // 0 means end of file; a negative one returns its errno.
    if (n <= 0) return error;
  }
}

FileError FileErrorOf(const sv::AtomicFileFailure& failure, const std::filesystem::path& target) {
  return FileError(failure.error, Doing(failure), target, failure.problem);
}

// named keeps the path as the caller gave it for messages. found is filled in by FindWriteTarget.
WriteTarget CheckWriteTarget(const std::filesystem::path& target, LinkPolicy links) {
  WriteTarget checked{target, {}};
  if (const auto failure = sv::FindWriteTarget(target.string(), links, checked.found))
    throw FileErrorOf(*failure, target);
  return checked;
}

void WriteFileAtomic(const std::filesystem::path& target, std::string_view bytes, LinkPolicy links) {
  WriteFileAtomic(CheckWriteTarget(target, links), bytes);
}

void WriteFileAtomic(const WriteTarget& target, std::string_view bytes) { Write(target.found, target.named, bytes); }

// st starts zeroed and is filled by OpenRegular. fd closes when this returns or throws.
std::string ReadWholeFile(const std::filesystem::path& path, const ReadRule& rule) {
  struct stat st{};
  const UniqueFd fd = OpenRegular(path, rule, st);
  std::string out;
  ReadOpened(fd, st, rule, path, out);
  return out;
}

// The 4 KiB limit applies to the file as stored, so the mark counts toward it.
std::string ReadSettingsFile(const std::filesystem::path& path) {
  std::string text = ReadWholeFile(path, sv::kSettingsFile);
  // Windows tools (Notepad among them) begin a UTF-8 file with its mark.
  constexpr std::string_view kMark = "\xEF\xBB\xBF";
  if (std::string_view(text).starts_with(kMark)) {
    // In place, so that no copy of what follows (a password) is left behind.
    std::memmove(text.data(), text.data() + kMark.size(), text.size() - kMark.size());
    explicit_bzero(text.data() + text.size() - kMark.size(), kMark.size());
    text.resize(text.size() - kMark.size());
  }
  return text;
}

std::string SettingsFileTooLargeText(const std::filesystem::path& path) {
  return "O arquivo \"" + path.string() + "\" foi recusado: grande demais (mais de " +
         sv::SizeLimitText(sv::kSettingsSizeLimit) + ").";
}

// The file is opened first and then looked up as a write target by its path. Comparing device and
// inode proves both refer to one file, and a path swapped in between is refused with ESTALE as
// Changed. Every check runs before any byte is read.
UserDocument::UserDocument(std::filesystem::path path, const ReadRule& rule) : path_(std::move(path)) {
  struct stat opened{};
  const UniqueFd fd = OpenRegular(path_, rule, opened);
  // The file it will be written back to: the one read, which the user may
  // write, in a folder that takes the temporary file.
  if (const auto failure = sv::FindWriteTarget(path_.string(), LinkPolicy::Follow, read_))
    throw FileErrorOf(*failure, path_);
  // existed is false when the file vanished between the open and the lookup.
  if (!read_.existed || read_.found.st_dev != opened.st_dev || read_.found.st_ino != opened.st_ino)
    Fail(ESTALE, "changed since it was found:", path_, FileProblem::Changed);
  // The later replacement is checked against the stat of the opened descriptor, not of the path
  // lookup.
  read_.found = opened;
  ReadOpened(fd, opened, rule, path_, bytes_);
}

// Swapping with an empty string frees the capacity, which clear() would keep.
void UserDocument::ReleaseBytes() noexcept { std::string().swap(bytes_); }

// If Write throws, Commit never runs.
void UserDocument::Replace(std::string_view bytes) const {
  Replacement replacement(*this);
  replacement.Write(bytes.data(), bytes.size());
  replacement.Commit();
}

// path_ refers to the document's own path, so a Replacement must not outlive its UserDocument.
UserDocument::Replacement::Replacement(const UserDocument& document) : path_(document.path_) {
  if (const auto failure = file_.Open(document.read_)) throw FileErrorOf(*failure, path_);
}

void UserDocument::Replacement::Write(const void* data, std::size_t size) {
  if (const auto failure = file_.Write(data, size)) throw FileErrorOf(*failure, path_);
}

void UserDocument::Replacement::Commit() {
  if (const auto failure = file_.Commit()) throw FileErrorOf(*failure, path_);
}

// mkostemps rewrites the six X's in place, keeping the last suffix.size() characters, so it needs
// a writable, NUL-terminated copy. For example, suffix ".xml" in /tmp gives a name such as
// /tmp/mdfe-ab12Cd.xml.
PrivateTempFile::PrivateTempFile(std::string_view suffix, const std::filesystem::path& folder) {
  std::string templ = (folder / "mdfe-XXXXXX").string();
  templ += suffix;
  std::vector<char> buf(templ.begin(), templ.end());
  buf.push_back('\0');
  // mkstemps creates the file with mode 0600 whatever the umask.
  fd_ = ::mkostemps(buf.data(), static_cast<int>(suffix.size()), O_CLOEXEC);
  // On failure path_ is still empty. A constructor that throws runs no destructor, so nothing is
  // unlinked.
  if (fd_ < 0) Fail(errno, "cannot create a temporary file in", folder, FileProblem::WriteFailed);
  path_ = buf.data();
}

PrivateTempFile::~PrivateTempFile() { Remove(); }

// The source is left with no path and no descriptor, so its destructor removes nothing.
PrivateTempFile::PrivateTempFile(PrivateTempFile&& other) noexcept
    : path_(std::move(other.path_)), fd_(other.fd_) {
  other.path_.clear();
  other.fd_ = -1;
}

// This object's own file is removed first, since it would otherwise be left on disk when the
// other's path is taken.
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

// Truncating and rewinding both matter. Without the truncate, "second" written over "a longer
// first text" would keep that text's tail. Without the rewind, the offset would stay at the end of
// the last write.
void PrivateTempFile::Replace(std::string_view bytes) {
  if (::ftruncate(fd_, 0) != 0) Fail(errno, "cannot truncate", path_, FileProblem::WriteFailed);
  if (::lseek(fd_, 0, SEEK_SET) < 0) Fail(errno, "cannot rewind", path_, FileProblem::WriteFailed);
  if (const int error = WriteAll(fd_, bytes)) Fail(error, "cannot write", path_, FileProblem::WriteFailed);
}

// Clearing the path and the descriptor makes a second call, from the destructor after an
// assignment, do nothing.
void PrivateTempFile::Remove() noexcept {
  if (fd_ >= 0) ::close(fd_);
  fd_ = -1;
  if (!path_.empty()) ::unlink(path_.c_str());
  path_.clear();
}

}  // namespace mdfe::platform
