// The readers' one rule, as the engine's file stream and the platform's
// readers apply it: a regular file, no larger than the reader takes, and for
// a document one whose first character, past the byte-order mark the
// parser's codec detection takes and any blanks, is "<".
#include "xmlsig/core/file_read.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <optional>
#include <string>

#include "testsupport/files.h"
#include "testsupport/temp_folder.h"
#include "xmlsig/core/byte_order_mark.h"

namespace sv {
namespace {

namespace fs = std::filesystem;
using mdfe::testsupport::TempFolder;
using mdfe::testsupport::WriteFile;

// The problem `path` is refused with under `rule`, or none when it opens.
std::optional<FileProblem> Refusal(const fs::path& path, const ReadRule& rule) {
  // fd starts at -1 so that a refusal can be seen to leave it so.
  int fd = -1;
  struct stat st{};
  const auto failure = OpenForReading(path.string(), rule, fd, st);
  if (!failure) {
    EXPECT_GE(fd, 0);
    // The first-character check reads with pread, so an accepted file's offset must still be 0.
    EXPECT_EQ(::lseek(fd, 0, SEEK_CUR), 0) << "left at its start";
    ::close(fd);
    return std::nullopt;
  }
  // A refusal closes the file and sets fd back to -1.
  EXPECT_EQ(fd, -1);
  return failure->problem;
}

// Widens each ASCII character to two bytes, with the zero byte first in big-endian and second in
// little-endian: "<" becomes "\0<" or "<\0".
std::string Utf16(const std::string& ascii, bool bigEndian) {
  std::string out;
  for (const char c : ascii) {
    out += bigEndian ? std::string(1, '\0') + c : std::string(1, c) + '\0';
  }
  return out;
}

// Cases that need a note: 40000 spaces cross two 16384-byte blocks and end on a short read; 70000
// newlines put the root in the fifth block; FF FE 00 00 is no mark, so the first byte 0xFF is
// judged and refused; after FF FE, the bytes " \0" then a lone "<" give one whole unit (a blank),
// the odd byte is never read as a unit, and the file is taken.
TEST(FileRead, ADocumentBeginsWithLessThanPastItsMarkAndBlanks) {
  const TempFolder folder("file-read-");
  const struct {
    const char* what;
    std::string bytes;
    bool taken;
  } cases[] = {
      {"a declaration", "<?xml version=\"1.0\"?><a/>", true},
      {"an element", "<a/>", true},
      {"blanks first", " \t\r\n <a/>", true},
      {"the UTF-8 mark", "\xEF\xBB\xBF<a/>", true},
      {"the UTF-8 mark and blanks", "\xEF\xBB\xBF\r\n<a/>", true},
      {"UTF-16 behind its mark", "\xFF\xFE" + Utf16("<a/>", false), true},
      {"UTF-16 behind its mark and blanks", "\xFF\xFE" + Utf16(" \r\n<a/>", false), true},
      {"big-endian UTF-16 behind its mark", "\xFE\xFF" + Utf16("\t<a/>", true), true},
      {"UTF-16 without a mark", Utf16("<?xml version=\"1.0\"?><a/>", false), true},
      {"big-endian UTF-16 without a mark", Utf16("<?xml version=\"1.0\"?><a/>", true), true},
      {"Latin-1 behind a declaration", "<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?><a>\xE7</a>", true},
      {"an empty file: nothing to judge, the parser tells", "", true},
      {"blanks only", std::string(40000, ' '), true},
      {"a mark only", "\xEF\xBB\xBF", true},
      {"zeros", std::string(64, '\0'), false},
      {"an error text", "-2 ERRO: Valor do parâmetro iUF desconhecido", false},
      {"text before the root", "MDF-e <a/>", false},
      {"a bitmap", "BM6\x0C\x00\x00", false},
      {"FF FE 00 00 is no UTF-16 mark", std::string("\xFF\xFE\x00\x00<\x00", 6), false},
      {"UTF-16 blanks behind its mark, then a letter", "\xFF\xFE" + Utf16("  a<", false), false},
      {"a UTF-16 unit cut short", "\xFF\xFE" + Utf16(" ", false) + "<", true},
      {"many blanks, then the root", std::string(70000, '\n') + "<a/>", true},
  };
  // Each case rewrites the same file name, so every check sees only that case's bytes.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    const fs::path file = folder / "documento.xml";
    WriteFile(file, c.bytes);
    // Only kDocumentFile has xmlFirst set, so every case opens under kDataFile.
    EXPECT_EQ(Refusal(file, kDocumentFile), c.taken ? std::nullopt : std::optional(FileProblem::NotXml));
    EXPECT_EQ(Refusal(file, kDataFile), std::nullopt) << "a reply or a logo is not judged by its start";
  }
}

// A file over the limit is refused at its fstat: sparse, it would read as
// hundreds of MiB of zeros. At the limit it is taken.
TEST(FileRead, AFileOverItsReadersLimitIsRefusedAtOnce) {
  // A file exactly at its limit is taken: the size check is strictly greater than.
  const TempFolder folder("file-read-");
  const fs::path file = folder / "grande.xml";
  const struct {
    const char* what;
    std::uint64_t size;
    ReadRule rule;
    std::optional<FileProblem> problem;
  } cases[] = {
      {"a document at the limit", kFileSizeLimit, kDocumentFile, std::nullopt},
      {"a document one byte over", kFileSizeLimit + 1, kDocumentFile, FileProblem::TooLarge},
      {"a logo one byte over", kFileSizeLimit + 1, kDataFile, FileProblem::TooLarge},
      {"a document of 3 GiB", std::uint64_t{3} << 30, kDocumentFile, FileProblem::TooLarge},
      {"a settings file at its limit", kSettingsSizeLimit, kSettingsFile, std::nullopt},
      {"a settings file one byte over", kSettingsSizeLimit + 1, kSettingsFile, FileProblem::TooLarge},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    mdfe::testcore::MakeSparseFile(file, c.size, "<a/>");
    EXPECT_EQ(Refusal(file, c.rule), c.problem);
  }
}

TEST(FileRead, WhatIsNoRegularFileIsRefusedAtOnce) {
  const TempFolder folder("file-read-");
  // A FIFO opened with O_NONBLOCK returns at once, so fstat can refuse it instead of the open
  // waiting for a writer.
  ASSERT_EQ(::mkfifo((folder / "fila.xml").c_str(), 0600), 0);
  fs::create_directory(folder / "pasta.xml");
  EXPECT_EQ(Refusal(folder / "fila.xml", kDocumentFile), FileProblem::NotRegular);
  EXPECT_EQ(Refusal(folder / "pasta.xml", kDataFile), FileProblem::NotRegular);
  // A character device is refused at fstat too, before anything is read from it.
  EXPECT_EQ(Refusal("/dev/zero", kDataFile), FileProblem::NotRegular);
  // The test expects a missing file's open error to map to NotFound.
  EXPECT_EQ(Refusal(folder / "ausente.xml", kDocumentFile), FileProblem::NotFound);
}

TEST(FileRead, LimitsAreToldInTheirUnits) {
  // 256 << 20 is a whole number of MiB, 4096 is 4 KiB, and 1000 is no multiple of 1024, so it
  // stays in bytes.
  EXPECT_EQ(SizeLimitText(kFileSizeLimit), "256 MiB");
  EXPECT_EQ(SizeLimitText(kSettingsSizeLimit), "4 KiB");
  EXPECT_EQ(SizeLimitText(1000), "1000 bytes");
}

// The marks the parser's codec detection takes, which the rule above skips.
TEST(ByteOrderMark, TheMarksAndUtf16LessThanQuestion) {
  // A UTF-16 text without a mark is still detected by "<" paired with a zero byte, with a mark
  // length of 0; FF FE followed by 00 00, or FF FE alone, is taken as no mark at all.
  const struct {
    std::string bytes;
    MarkedEncoding encoding;
    std::size_t mark;
  } cases[] = {
      {"\xEF\xBB\xBF<", MarkedEncoding::Utf8, 3},
      {"\xEF\xBB\xBF", MarkedEncoding::Utf8, 3},
      {std::string("\xFF\xFE<\x00", 4), MarkedEncoding::Utf16LE, 2},
      {std::string("\xFE\xFF\x00<", 4), MarkedEncoding::Utf16BE, 2},
      {std::string("<\x00?\x00", 4), MarkedEncoding::Utf16LE, 0},
      {std::string("\x00<\x00?", 4), MarkedEncoding::Utf16BE, 0},
      {std::string("\xFF\xFE\x00\x00", 4), MarkedEncoding::None, 0},
      {"\xFF\xFE", MarkedEncoding::None, 0},
      {"<a/>", MarkedEncoding::None, 0},
  };
  for (const auto& c : cases) {
    const TextStart start = DetectTextStart(reinterpret_cast<const std::uint8_t*>(c.bytes.data()), c.bytes.size());
    EXPECT_EQ(start.encoding, c.encoding) << c.bytes;
    EXPECT_EQ(start.markLength, c.mark) << c.bytes;
  }
}

}  // namespace
}  // namespace sv
