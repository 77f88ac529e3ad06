#include "platform/files/files.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <filesystem>
#include <fstream>
#include <functional>

namespace mdfe::platform {
namespace {

namespace fs = std::filesystem;

class Files : public ::testing::Test {
protected:
  void SetUp() override {
    char templ[] = "/tmp/mdfe-files-test-XXXXXX";
    ASSERT_NE(mkdtemp(templ), nullptr);
    dir_ = templ;
  }
  void TearDown() override {
    std::error_code ec;
    fs::permissions(dir_, fs::perms::owner_all, fs::perm_options::add, ec);
    fs::remove_all(dir_, ec);
  }
  static void Put(const fs::path& p, const std::string& text) { std::ofstream(p, std::ios::binary) << text; }
  static mode_t ModeOf(const fs::path& p) {
    struct stat st{};
    EXPECT_EQ(::stat(p.c_str(), &st), 0);
    return st.st_mode & 07777;
  }
  // Everything in the folder: a failed write must not leave its temporary file behind.
  std::vector<std::string> Entries() const {
    std::vector<std::string> names;
    for (const auto& e : fs::directory_iterator(dir_)) names.push_back(e.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
  }
  fs::path dir_;
};

TEST_F(Files, AtomicWriteCreatesAndReplaces) {
  const mode_t old = umask(022);
  const fs::path target = dir_ / "ModalRodoviario.xml";
  WriteFileAtomic(target, "first");
  EXPECT_EQ(ReadWholeFile(target), "first");
  EXPECT_EQ(ModeOf(target), 0644u);

  ASSERT_EQ(::chmod(target.c_str(), 0600), 0);  // a file holding a secret stays private
  const std::string big(200000, 'x');
  WriteFileAtomic(target, big);
  EXPECT_EQ(ReadWholeFile(target), big);
  EXPECT_EQ(ModeOf(target), 0600u);
  WriteFileAtomic(target, "");
  EXPECT_EQ(ReadWholeFile(target), "");
  EXPECT_EQ(Entries(), std::vector<std::string>{"ModalRodoviario.xml"});
  umask(old);
}

// Each failing write is reported, leaves the original bytes and removes its temporary file.
TEST_F(Files, FailedAtomicWriteLeavesTheTargetUntouched) {
  struct Case {
    const char* name;
    std::function<fs::path(const fs::path& dir)> prepare;  // returns the target
    int expectedErrno;
    std::function<void()> undo;
  };
  rlimit savedLimit{};
  ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &savedLimit), 0);
  const std::vector<Case> cases = {
      {"full disk (file size limit)",
       [&](const fs::path& dir) {
         Put(dir / "target.xml", "original");
         signal(SIGXFSZ, SIG_IGN);
         rlimit tiny = savedLimit;
         tiny.rlim_cur = 4096;
         EXPECT_EQ(setrlimit(RLIMIT_FSIZE, &tiny), 0);
         return dir / "target.xml";
       },
       EFBIG,
       [&] {
         setrlimit(RLIMIT_FSIZE, &savedLimit);
         signal(SIGXFSZ, SIG_DFL);
       }},
      {"target is a folder",
       [&](const fs::path& dir) {
         fs::create_directory(dir / "target.xml");
         Put(dir / "target.xml" / "inside", "original");
         return dir / "target.xml";
       },
       EISDIR, [] {}},
      {"folder does not exist", [&](const fs::path& dir) { return dir / "missing" / "target.xml"; }, ENOENT,
       [] {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TearDown();
    SetUp();
    const fs::path target = c.prepare(dir_);
    const auto before = Entries();
    try {
      WriteFileAtomic(target, std::string(100000, 'n'));
      c.undo();
      ADD_FAILURE() << "the write was reported as done";
    } catch (const FileError& e) {
      c.undo();
      EXPECT_EQ(e.code().value(), c.expectedErrno) << e.what();
      EXPECT_EQ(e.Path(), target);
    }
    EXPECT_EQ(Entries(), before);
    if (fs::is_regular_file(target)) {
      EXPECT_EQ(ReadWholeFile(target), "original");
    }
    if (fs::is_directory(target)) {
      EXPECT_EQ(ReadWholeFile(target / "inside"), "original");
    }
  }
}

TEST_F(Files, ReadOnlyFolderIsReported) {
  if (geteuid() == 0) GTEST_SKIP() << "root writes into read-only folders";
  Put(dir_ / "target.xml", "original");
  fs::permissions(dir_, fs::perms::owner_read | fs::perms::owner_exec);
  EXPECT_THROW(WriteFileAtomic(dir_ / "target.xml", "new"), FileError);
  EXPECT_EQ(ReadWholeFile(dir_ / "target.xml"), "original");
}

TEST_F(Files, ReadWholeFileKeepsEveryByte) {
  std::string bytes(150000, '\0');
  for (std::size_t i = 0; i < bytes.size(); ++i) bytes[i] = static_cast<char>(i * 7);
  Put(dir_ / "b.bin", bytes);
  EXPECT_EQ(ReadWholeFile(dir_ / "b.bin"), bytes);
  try {
    ReadWholeFile(dir_ / "absent");
    FAIL();
  } catch (const FileError& e) {
    EXPECT_EQ(e.code().value(), ENOENT);
  }
}

TEST_F(Files, PrivateTempFileIsOwnerOnlyAndAlwaysRemoved) {
  const mode_t old = umask(0);
  fs::path seen;
  try {
    PrivateTempFile temp(".xml", dir_);
    seen = temp.Path();
    EXPECT_EQ(seen.parent_path(), dir_);
    EXPECT_EQ(seen.extension(), ".xml");
    EXPECT_EQ(ModeOf(seen), 0600u);
    temp.Replace("a longer first text");
    temp.Replace("second");
    EXPECT_EQ(temp.ReadAll(), "second");
    throw std::runtime_error("signing failed");
  } catch (const std::runtime_error&) {
  }
  EXPECT_FALSE(fs::exists(seen));
  umask(old);

  PrivateTempFile a("", dir_);
  const fs::path path = a.Path();
  {
    PrivateTempFile b = std::move(a);
    EXPECT_EQ(b.Path(), path);
    EXPECT_TRUE(fs::exists(path));
  }
  EXPECT_FALSE(fs::exists(path));
}

}  // namespace
}  // namespace mdfe::platform
