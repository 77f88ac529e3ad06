// Whole files: the bytes as written, the mode asked for, failures reported.
#include <sys/stat.h>

#include <stdexcept>

#include <gtest/gtest.h>

#include "testsupport/files.h"
#include "testsupport/temp_folder.h"

namespace mdfe::testsupport {
namespace {

mode_t ModeOf(const std::filesystem::path& path) {
  struct stat info {};
  return ::stat(path.c_str(), &info) == 0 ? info.st_mode & 07777 : 0;
}

TEST(CoreFiles, BytesComeBackAsWritten) {
  const TempFolder folder;
  const std::string bytes("a\0b\r\n\xFF", 6);
  WriteFile(folder / "f", bytes);
  EXPECT_EQ(testcore::ReadFile(folder / "f"), bytes);
  EXPECT_EQ(testcore::TryReadFile(folder / "f"), bytes);
  EXPECT_EQ(ReadFile(folder / "f"), bytes);
  WriteFile(folder / "f", std::vector<std::uint8_t>{1, 2});
  EXPECT_EQ(ReadFile(folder / "f"), "\x01\x02");  // replaced, not appended
}

TEST(CoreFiles, TheModeIsTheOneAskedForWhateverTheUmask) {
  const TempFolder folder;
  struct Case {
    mode_t umask, mode;
  };
  for (const Case c : {Case{077, 0644}, Case{0, 0600}, Case{022, 0640}, Case{0, 0444}}) {
    const mode_t old = ::umask(c.umask);
    const auto file = folder / ("f" + std::to_string(c.mode));
    WriteFile(file, "x", c.mode);
    ::umask(old);
    EXPECT_EQ(ModeOf(file), c.mode) << std::oct << c.mode;
  }
  // An existing file with a wider mode gets the narrower one.
  WriteFile(folder / "key", "public", 0666);
  WriteFile(folder / "key", "private", 0600);
  EXPECT_EQ(ModeOf(folder / "key"), 0600u);
  EXPECT_EQ(ReadFile(folder / "key"), "private");
}

TEST(CoreFiles, FailuresAreReported) {
  const TempFolder folder;
  struct Case {
    std::filesystem::path path;
    const char* message;
  };
  for (const Case& c : {Case{folder / "missing" / "f", "cannot open "}, Case{"/dev/full", "cannot write /dev/full: "}}) {
    try {
      WriteFile(c.path, std::string(100000, 'x'));
      ADD_FAILURE() << "no error for " << c.path;
    } catch (const std::runtime_error& e) {
      EXPECT_EQ(std::string(e.what()).rfind(c.message, 0), 0u) << e.what();
    }
  }
  EXPECT_THROW(testcore::ReadFile(folder / "absent"), std::runtime_error);
  EXPECT_THROW(testcore::ReadFile(folder.Path()), std::runtime_error);  // a folder has no content
  EXPECT_EQ(testcore::TryReadFile(folder / "absent"), std::nullopt);
  // The layer tests use names the file it cannot read.
  try {
    ReadFile(folder / "absent");
    ADD_FAILURE() << "no error for a missing file";
  } catch (const std::runtime_error& e) {
    EXPECT_EQ(std::string(e.what()), "cannot read " + (folder / "absent").string() + ": No such file or directory");
  }
  EXPECT_EQ(TryReadFile(folder / "absent"), std::nullopt);
}

}  // namespace
}  // namespace mdfe::testsupport
