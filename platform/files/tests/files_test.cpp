#include "platform/files/files.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "testsupport/core/child.h"
#include "testsupport/core/files.h"
#include "testsupport/error_of.h"
#include "testsupport/files.h"
#include "testsupport/temp_folder.h"

namespace mdfe::platform {
namespace {

namespace fs = std::filesystem;
using testsupport::ErrorOf;
using testsupport::TempFolder;
using testsupport::WriteFile;

mode_t ModeOf(const fs::path& p) {
  struct stat st{};
  EXPECT_EQ(::stat(p.c_str(), &st), 0);
  return st.st_mode & 07777;
}

// Everything in the folder: a failed write must not leave its temporary file behind.
std::vector<std::string> Entries(const fs::path& dir) {
  std::vector<std::string> names;
  for (const auto& e : fs::directory_iterator(dir)) names.push_back(e.path().filename().string());
  std::sort(names.begin(), names.end());
  return names;
}

class Files : public ::testing::Test {
protected:
  TempFolder folder_{"mdfe-files-test-"};
  const fs::path& dir_ = folder_.Path();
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
  EXPECT_EQ(Entries(dir_), std::vector<std::string>{"ModalRodoviario.xml"});
  umask(old);
}

// A link to the file is written through: the link stays and the file it names
// gets the bytes, whether the link is absolute, relative, chained or dangling.
TEST_F(Files, AtomicWriteThroughASymbolicLinkKeepsTheLink) {
  fs::create_directory(dir_ / "real");
  WriteFile(dir_ / "real" / "MDFe.xml", "old", 0640);
  fs::create_symlink(dir_ / "real" / "MDFe.xml", dir_ / "absolute.xml");
  fs::create_symlink("real/MDFe.xml", dir_ / "relative.xml");
  fs::create_symlink("relative.xml", dir_ / "chained.xml");
  fs::create_symlink("real/new.xml", dir_ / "dangling.xml");
  for (const char* link : {"absolute.xml", "relative.xml", "chained.xml"}) {
    SCOPED_TRACE(link);
    const std::string bytes = std::string("through ") + link;
    WriteFileAtomic(dir_ / link, bytes);
    EXPECT_TRUE(fs::is_symlink(dir_ / link));
    EXPECT_EQ(ReadWholeFile(dir_ / "real" / "MDFe.xml"), bytes);
    EXPECT_EQ(ModeOf(dir_ / "real" / "MDFe.xml"), 0640u);
  }
  WriteFileAtomic(dir_ / "dangling.xml", "created");
  EXPECT_TRUE(fs::is_symlink(dir_ / "dangling.xml"));
  EXPECT_EQ(ReadWholeFile(dir_ / "real" / "new.xml"), "created");
  EXPECT_EQ(Entries(dir_ / "real"), (std::vector<std::string>{"MDFe.xml", "new.xml"}));

  fs::create_symlink("loop.xml", dir_ / "loop.xml");
  EXPECT_EQ(ErrorOf<FileError>([&] { WriteFileAtomic(dir_ / "loop.xml", "x"); }),
            "cannot write " + (dir_ / "loop.xml").string() + ": Too many levels of symbolic links");
}

// ReadAll hands on at most `limit` bytes and says when there were more.
TEST_F(Files, ReadAllStopsAtItsLimit) {
  const std::string bytes(100000, 'r');
  WriteFile(dir_ / "r.bin", bytes);
  struct Case {
    std::size_t limit;
    int expected;
  };
  for (const Case& c : {Case{bytes.size(), 0}, Case{bytes.size() + 1, 0}, Case{bytes.size() - 1, EFBIG}, Case{0, EFBIG}}) {
    SCOPED_TRACE(c.limit);
    const UniqueFd fd(::open((dir_ / "r.bin").c_str(), O_RDONLY | O_CLOEXEC));
    ASSERT_TRUE(fd);
    std::string out;
    EXPECT_EQ(ReadAll(fd.Get(), c.limit, out), c.expected);
    EXPECT_LE(out.size(), c.limit);
    if (c.expected == 0) {
      EXPECT_EQ(out, bytes);
    }
  }
  EXPECT_EQ(ReadAll(-1, 10, [](const char*, std::size_t) {}), EBADF);
  EXPECT_EQ(WriteAll(-1, "x"), EBADF);
}

TEST_F(Files, ReadWholeFileKeepsEveryByte) {
  std::string bytes(150000, '\0');
  for (std::size_t i = 0; i < bytes.size(); ++i) bytes[i] = static_cast<char>(i * 7);
  WriteFile(dir_ / "b.bin", bytes);
  EXPECT_EQ(ReadWholeFile(dir_ / "b.bin"), bytes);
  // system_error appends the reason for errno to the message.
  EXPECT_EQ(ErrorOf<FileError>([&] { ReadWholeFile(dir_ / "absent"); }),
            "cannot open " + (dir_ / "absent").string() + ": No such file or directory");
}

// Each reader takes what its rule allows (xmlsig/core/file_read.h): a
// document, a batch or a message begins with "<" past its mark and blanks; a
// reply (maybe an error text) or a logo need not; none is over 256 MiB, and a
// settings file is at most 4 KiB. A refused file is never read whole.
TEST_F(Files, AReaderTakesWhatItsRuleAllows) {
  const fs::path file = dir_ / "arquivo";
  const struct {
    const char* what;
    std::function<void()> make;
    ReadRule rule;
    std::optional<FileProblem> refused;
  } cases[] = {
      {"a document", [&] { WriteFile(file, "<MDFe/>"); }, kDocumentFile, std::nullopt},
      {"a document behind its mark and a line break", [&] { WriteFile(file, "\xEF\xBB\xBF\r\n<MDFe/>"); },
       kDocumentFile, std::nullopt},
      {"an error text as a reply", [&] { WriteFile(file, "-2 ERRO: Valor do parâmetro iUF desconhecido\r\n"); },
       kDataFile, std::nullopt},
      {"an error text as a document", [&] { WriteFile(file, "-2 ERRO: Valor do parâmetro iUF desconhecido\r\n"); },
       kDocumentFile, FileProblem::NotXml},
      {"zeros as a document", [&] { WriteFile(file, std::string(65536, '\0')); }, kDocumentFile, FileProblem::NotXml},
      {"an empty document: no first character, left to the parser", [&] { WriteFile(file, ""); }, kDocumentFile,
       std::nullopt},
      {"an empty reply", [&] { WriteFile(file, ""); }, kDataFile, std::nullopt},
      {"a sparse file over 256 MiB as a document",
       [&] { testcore::MakeSparseFile(file, sv::kFileSizeLimit + 1, "<a>"); }, kDocumentFile, FileProblem::TooLarge},
      {"a sparse file over 256 MiB as a logo", [&] { testcore::MakeSparseFile(file, sv::kFileSizeLimit + 1, "BM"); },
       kDataFile, FileProblem::TooLarge},
      {"4 KiB of settings", [&] { WriteFile(file, std::string(4096, '1')); }, kSettingsFile, std::nullopt},
      {"a settings file over 4 KiB", [&] { WriteFile(file, std::string(4097, '1')); }, kSettingsFile,
       FileProblem::TooLarge},
  };
  const struct {
    const char* what;
    std::function<std::size_t(const ReadRule&)> read;  // the bytes read
  } readers[] = {
      {"ReadWholeFile", [&](const ReadRule& rule) { return ReadWholeFile(file, rule).size(); }},
      {"UserDocument", [&](const ReadRule& rule) { return UserDocument(file, rule).Bytes().size(); }},
  };
  for (const auto& reader : readers) {
    for (const auto& c : cases) {
      SCOPED_TRACE(std::string(reader.what) + ", " + c.what);
      fs::remove(file);
      c.make();
      std::optional<FileProblem> refused;
      try {
        EXPECT_EQ(reader.read(c.rule), fs::file_size(file));
      } catch (const FileError& e) {
        refused = e.Problem();
      }
      EXPECT_EQ(refused, c.refused);
    }
  }
  EXPECT_EQ(CauseInPortuguese(FileProblem::TooLarge), "grande demais (mais de 256 MiB)");
  EXPECT_EQ(CauseInPortuguese(FileProblem::NotXml), "não é um documento XML (não começa com \"<\")");
  testcore::MakeSparseFile(file, sv::kFileSizeLimit + 1);
  EXPECT_EQ(ErrorOf<FileError>([&] { ReadWholeFile(file); }), "too large to read: " + file.string() + ": File too large");
}

// "DefCertificado.res" and "proxy_config.res" as Windows tools write them:
// a UTF-8 byte-order mark in front is no part of their first line.
TEST_F(Files, ASettingsFileIsReadWithoutTheMarkOfAWindowsEditor) {
  const fs::path file = dir_ / "proxy_config.res";
  const std::pair<std::string, std::string> cases[] = {
      {"\xEF\xBB\xBFproxy:3128\r\nusuario\r\nsenha\r\n", "proxy:3128\r\nusuario\r\nsenha\r\n"},
      {"proxy:3128\r\n", "proxy:3128\r\n"},
      {"\xEF\xBB\xBF", ""},
      {"\xEF\xBB", "\xEF\xBB"},                    // no whole mark: kept
      {"1\xEF\xBB\xBF\r\n", "1\xEF\xBB\xBF\r\n"},  // only in front
      {"\xEF\xBB\xBF\xEF\xBB\xBF" "2", "\xEF\xBB\xBF" "2"},  // one mark
  };
  for (const auto& [bytes, read] : cases) {
    WriteFile(file, bytes);
    EXPECT_EQ(ReadSettingsFile(file), read);
  }
  WriteFile(file, "\xEF\xBB\xBF" + std::string(4093, 'x'));
  EXPECT_EQ(ReadSettingsFile(file).size(), 4093u);  // the mark counts in the file's 4 KiB
  WriteFile(file, std::string(4097, 'x'));
  std::optional<FileProblem> refused;
  try {
    ReadSettingsFile(file);
  } catch (const FileError& e) {
    refused = e.Problem();
  }
  EXPECT_EQ(refused, FileProblem::TooLarge);
  EXPECT_EQ(SettingsFileTooLargeText(file),
            "O arquivo \"" + file.string() + "\" foi recusado: grande demais (mais de 4 KiB).");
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

// A user's document read and written back: the replacement keeps what the
// file was (mode, owner and group where the caller may set them, a link
// stays a link), and a file that is no regular file, or that another
// program saved in between, is never replaced.
TEST_F(Files, UserDocumentIsReplacedOnlyAsItWasRead) {
  const bool root = geteuid() == 0;
  const fs::path file = dir_ / "MDFe.xml";
  struct Case {
    const char* what;
    std::function<void()> make;                 // before the document is read
    std::function<void()> between;              // after it was read, before it is replaced
    std::optional<FileProblem> refused;         // when reading or replacing
    std::string after;                          // the file's bytes afterwards
    mode_t mode;                                // and its mode
  };
  // The mode again after the bytes: a write by anyone but root clears the set-ID bits.
  const auto write = [&](const char* bytes, mode_t mode) {
    return [=, &file] {
      WriteFile(file, bytes, mode);
      ASSERT_EQ(::chmod(file.c_str(), mode), 0);
    };
  };
  const Case cases[] = {
      {"plain file", write("old", 0640), [] {}, std::nullopt, "new", 0640},
      {"special bits", write("old", 06750), [] {}, std::nullopt, "new", 06750},
      {"written again by another program", write("old", 0644), write("newer text", 0644), FileProblem::Changed,
       "newer text", 0644},
      {"put in place by another program's rename", write("old", 0644),
       [&] {
         WriteFile(dir_ / "other.xml", "old", 0644);
         fs::rename(dir_ / "other.xml", file);
       },
       FileProblem::Changed, "old", 0644},
      {"a FIFO", [&] { ASSERT_EQ(::mkfifo(file.c_str(), 0644), 0); }, [] {}, FileProblem::NotRegular, "", 0644},
      {"a folder", [&] { fs::create_directory(file); }, [] {}, FileProblem::NotRegular, "", 0755},
  };
  // The new bytes whole, or written piece by piece after the read bytes were given back.
  const std::function<void(UserDocument&)> replacements[] = {
      [](UserDocument& document) { document.Replace("new"); },
      [](UserDocument& document) {
        document.ReleaseBytes();
        EXPECT_EQ(document.Bytes(), "");
        UserDocument::Replacement replacement(document);
        replacement.Write("n", 1);
        replacement.Write("ew", 2);
        replacement.Commit();
      }};
  for (const Case& c : cases) {
    for (const auto& replace : replacements) {
      SCOPED_TRACE(c.what);
      SCOPED_TRACE(&replace == &replacements[0] ? "whole" : "in pieces");
      fs::remove_all(file);
      const mode_t old = umask(022);
      c.make();
      umask(old);
      std::optional<FileProblem> refused;
      try {
        UserDocument document(file);
        EXPECT_EQ(document.Bytes(), "old");
        c.between();
        replace(document);
      } catch (const FileError& e) {
        refused = e.Problem();
      }
      EXPECT_EQ(refused, c.refused);
      if (fs::is_regular_file(file)) {
        EXPECT_EQ(ReadWholeFile(file), c.after);
      }
      EXPECT_EQ(ModeOf(file), c.mode);
      EXPECT_EQ(Entries(dir_), std::vector<std::string>{"MDFe.xml"});  // no temporary file left
    }
  }

  // A replacement never committed leaves the document and no temporary file.
  fs::remove_all(file);
  WriteFile(file, "old", 0644);
  {
    UserDocument document(file);
    UserDocument::Replacement replacement(document);
    replacement.Write("half", 4);
  }
  EXPECT_EQ(ReadWholeFile(file), "old");
  EXPECT_EQ(Entries(dir_), std::vector<std::string>{"MDFe.xml"});

  // Owner and group stay where the caller may set them: root gives the new
  // file back to its owner; anyone else's own file stays theirs.
  fs::remove_all(file);
  WriteFile(file, "old", 0664);
  const uid_t owner = root ? 65534 : geteuid();
  const gid_t group = root ? 65534 : getegid();
  ASSERT_EQ(::chown(file.c_str(), owner, group), 0);
  UserDocument(file).Replace("new");
  struct stat st{};
  ASSERT_EQ(::stat(file.c_str(), &st), 0);
  EXPECT_EQ(st.st_uid, owner);
  EXPECT_EQ(st.st_gid, group);
  EXPECT_EQ(st.st_mode & 07777, 0664u);

  // Through a link: the file it names is replaced and the link stays.
  fs::create_symlink("MDFe.xml", dir_ / "link.xml");
  UserDocument(dir_ / "link.xml").Replace("through the link");
  EXPECT_TRUE(fs::is_symlink(dir_ / "link.xml"));
  EXPECT_EQ(ReadWholeFile(file), "through the link");

  EXPECT_EQ(ErrorOf<FileError>([&] { UserDocument(dir_ / "none.xml"); }),
            "cannot open " + (dir_ / "none.xml").string() + ": No such file or directory");
}

// A document the user may read but not write is refused when it is read,
// before any work is done on it, though its folder would let a rename
// through; one the user may not read is refused as unreadable.
TEST_F(Files, UserDocumentTheUserMayNotWriteOrReadIsRefusedAtOnce) {
  ASSERT_EQ(::chmod(dir_.c_str(), 0777), 0);
  struct Case {
    mode_t mode;
    FileProblem problem;
  };
  for (const Case& c : {Case{0444, FileProblem::NotWritable}, Case{0200, FileProblem::NotReadable}}) {
    SCOPED_TRACE(c.mode);
    const fs::path document = dir_ / "MDFe.xml";
    WriteFile(document, "as read", c.mode);
    ASSERT_EQ(::chown(document.c_str(), testcore::UnprivilegedUser(), testcore::UnprivilegedGroup()), 0);
    const auto child = testcore::RunAsUnprivilegedUser([&] {
      try {
        const UserDocument read(document);
        read.Replace("replaced");
      } catch (const FileError& e) {
        return std::string(CauseInPortuguese(e.Problem()));
      }
      return std::string("replaced");
    });
    ASSERT_TRUE(child.ended) << child.errors;
    EXPECT_EQ(child.result, CauseInPortuguese(c.problem));
    EXPECT_EQ(ModeOf(document), c.mode);
    ASSERT_EQ(::chmod(document.c_str(), 0600), 0);  // readable by the test when it does not run as root
    EXPECT_EQ(ReadWholeFile(document), "as read");
    EXPECT_EQ(Entries(dir_), std::vector<std::string>{"MDFe.xml"});
    fs::remove(document);
  }
  ASSERT_EQ(::chmod(dir_.c_str(), 0700), 0);
}

}  // namespace
}  // namespace mdfe::platform
