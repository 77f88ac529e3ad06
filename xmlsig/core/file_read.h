// The one rule of every file the system reads whole, shared by the engine's
// file stream and the platform's readers: a regular file only (a FIFO, a
// device or a folder is refused at once, never waited on, also behind a
// link), no larger than its reader takes, and, for a document, one whose
// first character is "<". A mistaken file (a disk image, a file of zeros) is
// so refused at its fstat or its first bytes, never read and decoded whole.
#pragma once

#include <sys/stat.h>

#include <cstdint>
#include <optional>
#include <string>

#include "xmlsig/core/file_problem.h"

namespace sv {

// What a reader takes.
struct ReadRule {
  std::uint64_t sizeLimit;  // in bytes: a larger file is refused (FileProblem::TooLarge)
  // The first character, past the byte-order mark the parser's codec
  // detection takes and any blanks, is "<" (FileProblem::NotXml otherwise;
  // see CheckXmlStart).
  bool xmlFirst;
};

// Far above any real document, batch, reply or logo (an MDF-e of 200 MiB
// still signs), far below what reading one whole and decoding it would take.
inline constexpr std::uint64_t kFileSizeLimit = std::uint64_t{256} << 20;
// A settings file beside the program holds a line or three.
inline constexpr std::uint64_t kSettingsSizeLimit = 4096;

inline constexpr ReadRule kDocumentFile{kFileSizeLimit, true};  // a document, a batch, a message
inline constexpr ReadRule kDataFile{kFileSizeLimit, false};     // a reply (maybe an error text), a logo
inline constexpr ReadRule kSettingsFile{kSettingsSizeLimit, false};

// A limit as it is told: "256 MiB", "4 KiB", or bytes.
std::string SizeLimitText(std::uint64_t bytes);

struct ReadFailure {
  int error;  // errno: EINVAL for a file that is not regular or not XML, EFBIG for one too large
  FileProblem problem;
};

// Opens `path` for reading under `rule`. On success `fd` is the open file,
// at its start (the caller closes it), and `st` describes it; a document's
// first bytes were read for its first character, nothing more.
std::optional<ReadFailure> OpenForReading(const std::string& path, const ReadRule& rule, int& fd, struct stat& st);

// Whether the file `fd` begins, past its byte-order mark and any blanks
// (space, tab, CR, LF, read in the mark's encoding), with "<": NotXml when
// its first character there is another, ReadFailed when it cannot be read.
// A file with nothing past its mark and blanks (an empty one) has no first
// character to judge: it is taken, and the parser tells what it lacks. Reads
// from the start with pread, as far as the first character that is no blank.
std::optional<ReadFailure> CheckXmlStart(int fd);

}  // namespace sv
