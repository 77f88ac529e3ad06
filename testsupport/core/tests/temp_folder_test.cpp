// Temporary folders: private, and removed on every way out a process can act on.
#include <signal.h>
#include <sys/stat.h>

#include <filesystem>
#include <stdexcept>

#include "testsupport/files.h"
#include "testsupport/program.h"
#include "testsupport/temp_folder.h"

namespace mdfe::testsupport {
namespace {

namespace fs = std::filesystem;

// The folder must be absolute, start with its prefix and have mode exactly 0700 (the 07777 mask
// keeps setuid, setgid and sticky bits in the check), and it must go with its nested content.
TEST(CoreTempFolder, IsPrivateAndGoesWithItsContent) {
  fs::path kept;
  {
    const TempFolder folder("mdfe-core-");
    kept = folder.Path();
    EXPECT_TRUE(kept.is_absolute());
    // rfind(prefix, 0) == 0 tests whether the name starts with the prefix.
    EXPECT_EQ(kept.filename().string().rfind("mdfe-core-", 0), 0u);
    struct stat info {};
    ASSERT_EQ(::stat(kept.c_str(), &info), 0);
    EXPECT_EQ(info.st_mode & 07777, 0700u);
    fs::create_directories(folder / "x" / "y");
    WriteFile(folder / "x" / "y" / "z", "z");
  }
  EXPECT_FALSE(fs::exists(kept));
}

TEST(CoreTempFolder, GoesWhenAnExceptionLeavesItsScope) {
  fs::path kept;
  // The destructor runs during stack unwinding, so the folder is gone before EXPECT_THROW sees the
  // exception.
  EXPECT_THROW(
      {
        const TempFolder folder;
        kept = folder.Path();
        throw std::runtime_error("x");
      },
      std::runtime_error);
  // Proves the path was taken before the throw, so the next check is not comparing an empty path.
  EXPECT_FALSE(kept.empty());
  EXPECT_FALSE(fs::exists(kept));
}

TEST(CoreTempFolder, UnderAParentOfItsOwn) {
  const TempFolder parent;
  // The second argument is the folder to create inside, so the child lands directly under the
  // parent.
  const TempFolder child("inner-", parent.Path());
  EXPECT_EQ(child.Path().parent_path(), parent.Path());
}

TEST(CoreTempFolder, ReportsAFolderItCannotMake) {
  // The parent does not exist, so the constructor throws rather than returning a folder it could
  // not make.
  EXPECT_THROW(TempFolder("x-", "/nonexistent/folder"), std::runtime_error);
}

// The name is passed to the probe as the way it should end.
struct WayOut {
  const char* name;
  int signal;            // 0: the probe exits with status 0
  const char* lastLine;  // what the probe prints after the path, if anything
};

void PrintTo(const WayOut& w, std::ostream* os) { *os << w.name; }

class CoreTempFolderWayOut : public ::testing::TestWithParam<WayOut> {};

TEST_P(CoreTempFolderWayOut, LeavesNoFolderBehind) {
  const WayOut& w = GetParam();
  const ProcessResult r = RunProcess({MDFE_TESTCORE_PROBE, w.name});
  ASSERT_TRUE(r.started) << r.Describe();
  EXPECT_EQ(r.signal, w.signal) << r.Describe();
  if (w.signal == 0) {
    EXPECT_EQ(r.exitStatus, 0) << r.Describe();
  }
  // The probe's first line is its folder path; whatever follows must equal lastLine exactly, so ""
  // means nothing more was printed.
  const std::string path = r.output.substr(0, r.output.find('\n'));
  ASSERT_FALSE(path.empty()) << r.Describe();
  EXPECT_EQ(r.output.substr(path.size() + 1), w.lastLine);
  EXPECT_FALSE(fs::exists(path)) << path;
}

// An uncaught throw ends in std::terminate, which aborts by default, hence SIGABRT. In fork-exit
// the child's exit hooks must leave the parent's folder alone, hence "kept".
const WayOut kWaysOut[] = {
    {"return", 0, ""},         {"static", 0, ""},         {"exit", 0, ""},
    {"abort", SIGABRT, ""},    {"throw", SIGABRT, ""},    {"sigterm", SIGTERM, ""},
    {"sigint", SIGINT, ""},    {"sighup", SIGHUP, ""},    {"fork-exit", 0, "kept\n"},
};

INSTANTIATE_TEST_SUITE_P(Probe, CoreTempFolderWayOut, ::testing::ValuesIn(kWaysOut),
                         [](const ::testing::TestParamInfo<WayOut>& p) {
                           // Dashes are not allowed in GoogleTest names, so fork-exit becomes
                           // fork_exit.
                           std::string name = p.param.name;
                           for (char& c : name)
                             if (c == '-') c = '_';
                           return name;
                         });

}  // namespace
}  // namespace mdfe::testsupport
