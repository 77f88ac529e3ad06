#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>

#include "testsupport/error_of.h"
#include "testsupport/files.h"
#include "testsupport/temp_folder.h"
#include "xmlsig/core/errors.h"
#include "xmlsig/xml/buffered_stream.h"
#include "xmlsig/xml/dom_document.h"
#include "xmlsig/xml/file_stream.h"

namespace sv {
namespace {

using mdfe::testsupport::ErrorOf;
using mdfe::testsupport::ReadFile;

class TempDir : public ::testing::Test {
protected:
  // A test may leave the folder read-only; make it removable again.
  void TearDown() override { ::chmod(dir_.c_str(), 0700); }
  mdfe::testsupport::TempFolder folder_;
  const std::string dir_ = folder_.Path().string();
};

TEST(MemoryStream, ReadWriteSeekAndSize) {
  TSvMemoryStream s;
  EXPECT_EQ(s.Write("hello", 5), 5u);
  EXPECT_EQ(s.Size(), 5);
  s.SetPosition(1);
  char buf[8] = {};
  EXPECT_EQ(s.Read(buf, 8), 4u);
  EXPECT_EQ(std::string(buf, 4), "ello");
  EXPECT_EQ(s.Read(buf, 8), 0u);
  EXPECT_EQ(s.Seek(-2, TSvSeekOrigin::End), 3);
  s.SetSize(2);
  EXPECT_EQ(s.Data(), "he");
  EXPECT_THROW(s.ReadBuffer(buf, 1), EReadError);
}

TEST(BufferedStream, SmallAndLargeReadsDeliverTheSameBytes) {
  std::string data;
  for (int i = 0; i < 20000; ++i) data.push_back(static_cast<char>('a' + i % 26));
  TSvMemoryStream inner(data);
  TSvBufferedStream s(&inner);
  std::string got(10, '\0');
  ASSERT_EQ(s.Read(got.data(), 10), 10u);
  std::string big(9000, '\0');
  ASSERT_EQ(s.Read(big.data(), big.size()), big.size());  // past the buffer: read directly
  std::string rest(20000, '\0');
  const std::size_t n = s.Read(rest.data(), rest.size());
  EXPECT_EQ(got + big + rest.substr(0, n), data);
  EXPECT_TRUE(s.IsEOF());
  s.SetPosition(5);  // back inside the stream
  EXPECT_FALSE(s.IsEOF());
  char c;
  s.Read(&c, 1);
  EXPECT_EQ(c, data[5]);
}

TEST(BufferedStream, WritesReachTheInnerStreamOnFlush) {
  TSvMemoryStream inner;
  {
    TSvBufferedStream s(&inner);
    s.Write("abc", 3);
    EXPECT_EQ(inner.Size(), 0);  // still waiting in the buffer
    std::string big(5000, 'x');
    s.Write(big.data(), big.size());
    s.SetPosition(1);  // a write elsewhere flushes what waits first
    s.Write("B", 1);
    s.Flush();
    EXPECT_EQ(inner.Data().substr(0, 4), "aBcx");
    EXPECT_EQ(inner.Size(), 5003);
    s.Seek(0, TSvSeekOrigin::End);
    s.Write("!", 1);
  }  // the destructor flushes
  EXPECT_EQ(inner.Data().back(), '!');
}

TEST(BufferedStream, WithoutInnerStreamEverythingIsZero) {
  TSvBufferedStream s;
  char c;
  EXPECT_EQ(s.Read(&c, 1), 0u);
  EXPECT_EQ(s.Write("a", 1), 0u);
  EXPECT_EQ(s.Seek(10, TSvSeekOrigin::Beginning), 0);
}

TEST_F(TempDir, AtomicFileReplacesTheTargetOnlyOnCommit) {
  const std::string target = dir_ + "/doc.xml";
  { std::ofstream(target) << "old"; }
  {
    AtomicFileStream f(target);
    f.Write("new content", 11);
    EXPECT_EQ(ReadFile(target), "old");
    EXPECT_TRUE(std::filesystem::exists(f.TemporaryPath()));
  }  // not committed: the temporary file goes, the target stays
  EXPECT_EQ(ReadFile(target), "old");
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir_), {}), 1);
  {
    AtomicFileStream f(target);
    f.Write("new content", 11);
    f.Commit();
  }
  EXPECT_EQ(ReadFile(target), "new content");
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir_), {}), 1);
}

TEST_F(TempDir, AtomicFileKeepsThePermissionsOfTheTarget) {
  const std::string target = dir_ + "/doc.xml";
  { std::ofstream(target) << "old"; }
  ::chmod(target.c_str(), 0640);
  AtomicFileStream f(target);
  f.Commit();
  struct stat st {};
  ASSERT_EQ(::stat(target.c_str(), &st), 0);
  EXPECT_EQ(st.st_mode & 0777, 0640u);
}

TEST_F(TempDir, FileErrorsAreRaised) {
  EXPECT_NE(ErrorOf<EFOpenError>([&] { TSvFileStream f(dir_ + "/missing.xml"); })
                .find("Cannot open file \"" + dir_ + "/missing.xml\""),
            std::string::npos);
  if (::geteuid() != 0) {
    ::chmod(dir_.c_str(), 0500);
    EXPECT_THROW(AtomicFileStream(dir_ + "/x.xml"), EFCreateError);
  }
  EXPECT_THROW(AtomicFileStream(dir_ + "/no/such/folder/x.xml"), EFCreateError);
}

TEST_F(TempDir, AStreamOpenedForReadingRefusesWrites) {
  const std::string path = dir_ + "/a.xml";
  mdfe::testsupport::WriteFile(path, "<a/>");
  TSvFileStream f(path);
  EXPECT_THROW(f.Write("x", 1), EWriteError);
  EXPECT_EQ(ReadFile(path), "<a/>");
}

// Only a regular file (or a link to one) is read: anything else is refused
// when it is opened, before a byte is read, so a FIFO nobody writes to does
// not block the caller and a device that never ends is not read for ever.
// So is a file too large for a document, and one that is no XML at all,
// before it is read whole.
TEST_F(TempDir, OnlyRegularFilesAreOpened) {
  mdfe::testsupport::WriteFile(dir_ + "/doc.xml", "<a/>");
  mdfe::testsupport::WriteFile(dir_ + "/utf16.xml", std::string("\xFF\xFE<\0a\0/\0>\0", 10));
  mdfe::testsupport::WriteFile(dir_ + "/zeros.xml", std::string(4096, '\0'));
  mdfe::testcore::MakeSparseFile(dir_ + "/large.xml", kFileSizeLimit + 1, "<a>");
  ASSERT_EQ(::symlink((dir_ + "/doc.xml").c_str(), (dir_ + "/link.xml").c_str()), 0);
  ASSERT_EQ(::mkfifo((dir_ + "/fifo.xml").c_str(), 0600), 0);
  ASSERT_EQ(::mkdir((dir_ + "/folder.xml").c_str(), 0700), 0);
  struct Case {
    std::string path;
    const char* reason;  // "" when the file is read
  };
  const Case cases[] = {
      {dir_ + "/doc.xml", ""},
      {dir_ + "/link.xml", ""},
      {dir_ + "/fifo.xml", "Not a regular file"},
      {dir_ + "/folder.xml", "Is a directory"},
      {"/dev/zero", "Not a regular file"},
      {"/dev/null", "Not a regular file"},
      {dir_ + "/utf16.xml", ""},
      {dir_ + "/zeros.xml", "Not an XML document: it does not begin with \"<\""},
      {dir_ + "/large.xml", "File too large: over 256 MiB"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.path);
    const std::string expected = *c.reason ? "Cannot open file \"" + c.path + "\". " + c.reason : "";
    EXPECT_EQ(ErrorOf<EFOpenError>([&] { TSvFileStream f(c.path); }), expected);
    EXPECT_EQ(ErrorOf<EFOpenError>([&] { TSvXMLDOMDocument::Create()->LoadFromFile(c.path); }), expected);
  }
}

}  // namespace
}  // namespace sv
