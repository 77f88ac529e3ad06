/*
 * Checks DefaultCertificateFile against a fresh TestStore host folder. Path names
 * DefCertificado.res in that folder, and Exists holds only for a regular file. Write stores the
 * row as decimal text ending in CRLF and replaces what was there. ReadRow turns the first line
 * back into a row, or into none.
 */
#include "platform/certpicker/default_certificate_file.h"

#include <gtest/gtest.h>

#include "platform/certpicker/testsupport/test_store.h"

namespace mdfe::platform {
namespace {

using namespace testsupport;

TEST(DefaultCertificateFile, LivesInTheHostFolder) {
  TestStore store;
  EXPECT_EQ(DefaultCertificateFile::Path(), store.Host() / "DefCertificado.res");
  EXPECT_FALSE(DefaultCertificateFile::Exists());
  std::filesystem::create_directory(DefaultCertificateFile::Path());  // a folder of that name is no file
  EXPECT_FALSE(DefaultCertificateFile::Exists());
}

TEST(DefaultCertificateFile, WritesOneLineWithCRLF) {
  TestStore store;
  DefaultCertificateFile::Write(12);
  EXPECT_TRUE(DefaultCertificateFile::Exists());
  EXPECT_EQ(ReadFile(DefaultCertificateFile::Path()), "12\r\n");
  DefaultCertificateFile::Write(0);  // replaces the earlier one
  EXPECT_EQ(ReadFile(DefaultCertificateFile::Path()), "0\r\n");
}

TEST(DefaultCertificateFile, ReadsTheFirstLine) {
  TestStore store;
  // Only the first line counts: a second line is ignored, and a blank first line gives none.
  // Blanks around the number pass, but not blanks inside it, and at most one sign is allowed.
  // 2147483648, one past the int maximum, is refused.
  const std::pair<const char*, std::optional<int>> cases[] = {
      {"2\r\n", 2},         {"2", 2},         {"2\n", 2},          {" 3 \r\n", 3},  {"1\r\n5\r\n", 1},
      {"+4\r\n", 4},        {"-1\r\n", -1},   {"", std::nullopt},  {"\r\n1\r\n", std::nullopt},
      {"x\r\n", std::nullopt}, {"$1\r\n", std::nullopt}, {"1 2\r\n", std::nullopt},
      {"+\r\n", std::nullopt}, {"+-1\r\n", std::nullopt}, {"++1\r\n", std::nullopt},
      {"2147483647\r\n", 2147483647}, {"-2147483648\r\n", -2147483647 - 1}, {"2147483648\r\n", std::nullopt},
      {"\xEF\xBB\xBF" "2\r\n", 2},  // as Notepad saves it
      {"2\xEF\xBB\xBF\r\n", std::nullopt},
  };
  for (const auto& [text, row] : cases) {
    WriteFile(DefaultCertificateFile::Path(), text);
    EXPECT_EQ(DefaultCertificateFile::ReadRow(), row) << text;
  }
  std::filesystem::remove(DefaultCertificateFile::Path());
  // A missing file reads as none, not as an error.
  EXPECT_EQ(DefaultCertificateFile::ReadRow(), std::nullopt);
}

// A file over 4 KiB is no default row, nor read: none and the sentence that says why.
TEST(DefaultCertificateFile, AFileOver4KiBIsRefused) {
  TestStore store;
  // The row and its line end take 3 bytes, and with 4093 blanks the file is exactly 4096 bytes,
  // which is still read. One blank more makes 4097, which is refused.
  WriteFile(DefaultCertificateFile::Path(), "2\r\n" + std::string(4093, ' '));
  EXPECT_EQ(DefaultCertificateFile::ReadRow(), 2);
  WriteFile(DefaultCertificateFile::Path(), "2\r\n" + std::string(4094, ' '));
  std::string why;
  // When a string pointer is given, it receives the reason, which quotes the full path.
  EXPECT_EQ(DefaultCertificateFile::ReadRow(&why), std::nullopt);
  EXPECT_EQ(why, "O arquivo \"" + DefaultCertificateFile::Path().string() +
                     "\" foi recusado: grande demais (mais de 4 KiB).");
}

}  // namespace
}  // namespace mdfe::platform
