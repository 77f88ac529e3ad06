// The writer's rule, row by row, as an ordinary user: what may be replaced
// or created, what is refused and why, and what every target holds
// afterwards. When the tests run as root, each write runs in a child as
// nobody, so that the permission rules are not waived.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <functional>
#include <iostream>
#include <optional>
#include <string>
#include <vector>

#include "platform/files/files.h"
#include "testsupport/core/child.h"
#include "testsupport/files.h"
#include "testsupport/temp_folder.h"
#include "xmlsig/core/atomic_file.h"

namespace mdfe::platform {
namespace {

namespace fs = std::filesystem;
using testcore::RunInChild;
using testcore::UnprivilegedGroup;
using testcore::UnprivilegedUser;
using testsupport::ReadFile;
using testsupport::TempFolder;
using testsupport::WriteFile;

// Every target the rows make starts with these bytes, so finding them afterwards shows the old
// file was left in place.
constexpr std::string_view kOriginal = "original";
constexpr std::string_view kMeanwhile = "saved by another program meanwhile";
// At 100000 bytes the write passes the 4096-byte file-size limit the full-disk row sets, so it
// fails partway instead of fitting.
const std::string kNew(100000, 'n');  // more than the full-disk row's limit

// The bytes as a failure message shows them: the long new text by name.
std::string Shown(std::string_view bytes) { return bytes == kNew ? "(the new bytes)" : std::string(bytes); }

// The order must match kNames in PrintTo, which indexes by the enumerator's value.
enum class Kind { Absent, Regular, Fifo, Folder, Link };
// Found by googletest through argument-dependent lookup, so a failed EXPECT_EQ on Kind prints
// these words instead of a number.
void PrintTo(Kind kind, std::ostream* out) {
  static constexpr const char* kNames[] = {"absent", "a regular file", "a FIFO", "a folder", "a symbolic link"};
  *out << kNames[static_cast<int>(kind)];
}

struct Seen {
  Kind kind = Kind::Absent;
  std::string bytes;  // of a regular file, or of what a link leads to
  mode_t mode = 0;    // likewise
  uid_t owner = 0;
};

// lstat classifies the entry itself, so a link is reported as Link; stat then follows it, so mode,
// owner and bytes come from what it leads to. A missing path gives the default Seen, Absent with
// empty bytes; a link whose stat fails keeps kind Link with mode and owner 0.
Seen SeenAt(const fs::path& path) {
  Seen seen;
  struct stat st{};
  if (::lstat(path.c_str(), &st) != 0) return seen;
  // Anything that is not a link, a FIFO or a folder counts as Regular.
  seen.kind = S_ISLNK(st.st_mode) ? Kind::Link : S_ISFIFO(st.st_mode) ? Kind::Fifo : S_ISDIR(st.st_mode) ? Kind::Folder
                                                                                                         : Kind::Regular;
  if (::stat(path.c_str(), &st) != 0) return seen;
  seen.mode = st.st_mode & 07777;
  seen.owner = st.st_uid;
  // Only regular files are read, so a FIFO or a folder shows empty bytes, as their rows expect.
  if (S_ISREG(st.st_mode)) seen.bytes = ReadFile(path);
  return seen;
}

// Hidden entries left anywhere below `folder`: a temporary file the writer forgot.
std::vector<std::string> Leftovers(const fs::path& folder) {
  std::vector<std::string> names;
  // The iterator does not follow links into folders, so the self-link row's loop is not walked; a
  // name starting with a dot counts in every subfolder.
  for (const auto& e : fs::recursive_directory_iterator(folder))
    if (e.path().filename().string().starts_with(".")) names.push_back(e.path().string());
  return names;
}

// Writes through the replacement itself, with `meanwhile` in its
// before-rename seam: another program's save at the worst moment.
void WriteWithSomethingMeanwhile(const fs::path& target, LinkPolicy links, const std::function<void()>& meanwhile) {
  // Each step runs only when the one before reported no failure. The first failure is thrown as a
  // FileError naming the target, which is what the row loop checks for WriteFileAtomic too.
  sv::AtomicFileReplacement file;
  auto failure = file.Open(target.string(), links);
  if (!failure) failure = file.Write(kNew.data(), kNew.size());
  if (!failure) failure = file.Commit([&] {
    meanwhile();
    return 0;
  });
  if (failure) throw FileErrorOf(*failure, target);
}

class Writer : public ::testing::Test {
protected:
  void SetUp() override {
    // The folder above the user's own must let the user through.
    ASSERT_EQ(::chmod(root_.Path().c_str(), 0755), 0);
  }

  // A fresh folder of the user's, mode 0755.
  fs::path FreshHome() {
    const fs::path home = root_ / "home";
    // Each row starts from an empty home. A leftover folder without write permission, such as the
    // 0555 "ro", would make remove_all fail for an ordinary user, so write permission goes back on
    // every real folder first; the is_symlink test keeps the change off whatever a link leads to.
    if (fs::exists(home)) {
      for (const auto& e : fs::recursive_directory_iterator(home))
        if (e.is_directory() && !e.is_symlink()) fs::permissions(e.path(), fs::perms::owner_all, fs::perm_options::add);
      fs::remove_all(home);
    }
    fs::create_directory(home);
    // create_directory applies the runner's umask, so the mode is set explicitly afterwards.
    fs::permissions(home, static_cast<fs::perms>(0755));
    // The home belongs to the user, so the child can create and rename entries in it.
    Own(home, user_);
    return home;
  }

  void Own(const fs::path& path, uid_t owner) const {
    // lchown changes a link itself rather than what it leads to. A file of the user gets the
    // user's group; any other owner gets group 0.
    ASSERT_EQ(::lchown(path.c_str(), owner, owner == user_ ? group_ : 0), 0) << path;
  }
  void Put(const fs::path& path, mode_t mode, uid_t owner) const {
    WriteFile(path, kOriginal, mode);
    Own(path, owner);
    ASSERT_EQ(::chmod(path.c_str(), mode), 0);  // a change of owner clears the set-ID bits
  }

  TempFolder root_{"mdfe-writer-test-"};
  const uid_t user_ = UnprivilegedUser();
  const gid_t group_ = UnprivilegedGroup();
  // Only root can give a file to another user, so the rows that need that are skipped otherwise.
  const bool root = ::geteuid() == 0;
};

TEST_F(Writer, ReplacesOnlyWhatTheUserMayWriteAndNeverWhatChanged) {
  struct Row {
    const char* what;
    std::function<fs::path(const fs::path& home)> make;  // as the test runner: gives the target
    LinkPolicy links = LinkPolicy::Follow;
    std::function<void(const fs::path& target)> meanwhile = {};  // as the user, just before the rename
    std::function<void()> inChild = {};                          // as the user, before the write
    bool needsRoot = false;                                      // to make a file of another user
    // Expected:
    const char* cause = nullptr;  // the refusal's cause in Portuguese; none: written
    bool checkRefuses = false;    // the check made before any work gives that cause already
    Kind kind = Kind::Regular;    // the target afterwards
    // The defaults describe a successful write: a regular file with the new bytes, owned by the
    // user. mode is compared only when the kind is not Absent.
    std::string_view bytes = kNew;
    mode_t mode = 0;
    bool ownedByUser = true;
  };
  const uid_t user = user_;
  // own and others return make functions that place MDFe.xml with the original bytes and the given
  // mode. others gives the file to uid 0, which only root can do; this is why their rows set
  // needsRoot.
  const auto own = [this](mode_t mode) {
    return [this, mode](const fs::path& home) {
      Put(home / "MDFe.xml", mode, user_);
      return home / "MDFe.xml";
    };
  };
  const auto others = [this](mode_t mode) {
    return [this, mode](const fs::path& home) {
      Put(home / "MDFe.xml", mode, 0);
      return home / "MDFe.xml";
    };
  };
  // The link is relative, so it resolves against home wherever home lies.
  const auto linkTo = [this](const fs::path& home) {
    Put(home / "elsewhere.xml", 0644, user_);
    fs::create_symlink("elsewhere.xml", home / "-env-lote.xml");
    Own(home / "-env-lote.xml", user_);
    return home / "-env-lote.xml";
  };
  // A row with a cause but without checkRefuses passes the first check and is refused only by the
  // write itself, as in the meanwhile rows, where the target changes after the check.
  const Row rows[] = {
      {.what = "a new file", .make = [](const fs::path& home) { return home / "novo.xml"; }, .mode = 0644},
      {.what = "the user's own 0640 file", .make = own(0640), .mode = 0640},
      {.what = "the user's own file with its set-ID bits", .make = own(06750), .mode = 06750},
      {.what = "the user's own 0444 file",
       .make = own(0444),
       .cause = "sem permissão de gravação",
       .checkRefuses = true,
       .bytes = kOriginal,
       .mode = 0444},
      {.what = "another user's 0644 file in the user's folder",
       .make = others(0644),
       .needsRoot = true,
       .cause = "sem permissão de gravação",
       .checkRefuses = true,
       .bytes = kOriginal,
       .mode = 0644,
       .ownedByUser = false},
      {.what = "another user's 0666 file: written, and the user's, who may not give it away",
       .make = others(0666),
       .needsRoot = true,
       .mode = 0666},
      {.what = "a file changed between the check and the rename",
       .make = own(0644),
       .meanwhile = [](const fs::path& target) { WriteFile(target, kMeanwhile, 0644); },
       .cause = "alterado por outro programa",
       .bytes = kMeanwhile,
       .mode = 0644},
      {.what = "a file another program renamed over it meanwhile",
       .make = own(0644),
       .meanwhile =
           [](const fs::path& target) {
             // The new file's bytes equal the original's, so the refusal this row expects cannot
             // come from comparing content.
             WriteFile(target.parent_path() / "other.xml", kOriginal, 0644);
             fs::rename(target.parent_path() / "other.xml", target);
           },
       .cause = "alterado por outro programa",
       .bytes = kOriginal,
       .mode = 0644},
      {.what = "a file created meanwhile",
       .make = [](const fs::path& home) { return home / "novo.xml"; },
       .meanwhile = [](const fs::path& target) { WriteFile(target, kMeanwhile, 0600); },
       .cause = "alterado por outro programa",
       .bytes = kMeanwhile,
       .mode = 0600},
      {.what = "a file removed meanwhile",
       .make = own(0644),
       .meanwhile = [](const fs::path& target) { fs::remove(target); },
       .cause = "alterado por outro programa",
       .kind = Kind::Absent,
       .bytes = ""},
      {.what = "a FIFO",
       .make =
           [this](const fs::path& home) {
             // EXPECT rather than ASSERT, since ASSERT cannot return from a lambda that returns a
             // path.
             EXPECT_EQ(::mkfifo((home / "MDFe.xml").c_str(), 0644), 0);
             Own(home / "MDFe.xml", user_);
             return home / "MDFe.xml";
           },
       .cause = "não é um arquivo comum",
       .checkRefuses = true,
       .kind = Kind::Fifo,
       .bytes = "",
       .mode = 0644},
      {.what = "a folder",
       .make =
           [this](const fs::path& home) {
             // create_directory gives 0777 less the runner's umask, so the row's 0755 holds with a
             // umask of 022.
             fs::create_directory(home / "MDFe.xml");
             Own(home / "MDFe.xml", user_);
             return home / "MDFe.xml";
           },
       .cause = "não é um arquivo comum",
       .checkRefuses = true,
       .kind = Kind::Folder,
       .bytes = "",
       .mode = 0755},
      {.what = "a link where the program names the file",
       .make = linkTo,
       .links = LinkPolicy::Refuse,
       .cause = "é um link simbólico",
       .checkRefuses = true,
       .kind = Kind::Link,
       .bytes = kOriginal,
       .mode = 0644},
      {.what = "a link where the user names the file: written through, the link stays",
       .make = linkTo,
       .kind = Kind::Link,
       .mode = 0644},
      {.what = "the user's file in a folder the user may not write",
       .make =
           [this](const fs::path& home) {
             fs::create_directory(home / "ro");
             Put(home / "ro" / "MDFe.xml", 0644, user_);
             // Under root the folder is root's; otherwise the user's own, without write permission.
             Own(home / "ro", root ? 0 : user_);
             // The file is placed before the folder loses write permission; afterwards an ordinary
             // user could not create it there.
             fs::permissions(home / "ro", static_cast<fs::perms>(0555));
             return home / "ro" / "MDFe.xml";
           },
       .cause = "sem permissão de gravação na pasta",
       .checkRefuses = true,
       .bytes = kOriginal,
       .mode = 0644},
      {.what = "a full file system",
       .make = own(0644),
       .inChild =
           [] {
             ::signal(SIGXFSZ, SIG_IGN);
             // Soft and hard limits of 4096 bytes on file size. With SIGXFSZ ignored, passing the
             // limit makes the write call fail with EFBIG instead of killing the child. Both
             // settings hold only in this row's child.
             const rlimit tiny{4096, 4096};
             ::setrlimit(RLIMIT_FSIZE, &tiny);
           },
       .cause = "disco cheio",
       .bytes = kOriginal,
       .mode = 0644},
      {.what = "a missing folder",
       .make = [](const fs::path& home) { return home / "falta" / "MDFe.xml"; },
       .cause = "a pasta não existe",
       .checkRefuses = true,
       .kind = Kind::Absent,
       .bytes = ""},
      {.what = "a folder that is a file",
       .make =
           [this](const fs::path& home) {
             // A regular file stands where a folder is expected, so the path fails with ENOTDIR,
             // which the row expects to be reported like a missing folder.
             Put(home / "arquivo", 0644, user_);
             return home / "arquivo" / "MDFe.xml";
           },
       .cause = "a pasta não existe",
       .checkRefuses = true,
       .kind = Kind::Absent,
       .bytes = ""},
      // The system's answer says more than "não pôde ser gravado".
      {.what = "a name longer than the file system takes",
       .make = [](const fs::path& home) { return home / (std::string(300, 'n') + ".xml"); },
       .cause = "o nome é longo demais",
       .checkRefuses = true,
       .kind = Kind::Absent,
       .bytes = ""},
      {.what = "a folder that is a link to itself",
       .make =
           [this](const fs::path& home) {
             // The link names itself, so resolving home/laço/MDFe.xml repeats until the system
             // gives up with ELOOP.
             fs::create_symlink("laço", home / "laço");
             Own(home / "laço", user_);
             return home / "laço" / "MDFe.xml";
           },
       .cause = "links simbólicos demais no caminho",
       .checkRefuses = true,
       .kind = Kind::Absent,
       .bytes = ""},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.what);
    // googletest cannot skip a single row, so the skipped row is printed and the loop moves on.
    if (row.needsRoot && !root) {
      std::cout << "[  SKIPPED ] row \"" << row.what << "\": making another user's file needs root\n";
      continue;
    }
    const fs::path home = FreshHome();
    const fs::path target = row.make(home);
    // The child runs the check and the write as the user and returns both outcomes as
    // "check\nwrite", each a cause or "-". The write runs whatever the check said, so a row shows
    // separately whether the early check refuses and whether the write itself does.
    const auto child = RunInChild(
        [&] {
          ::umask(022);
          // inChild runs after the umask of 022, which makes a new target 0644, and before the
          // check, so its limits cover the check and the write.
          if (row.inChild) row.inChild();
          std::string check = "-";
          try {
            CheckWriteTarget(target, row.links);
          } catch (const FileError& e) {
            check = CauseInPortuguese(e);
          }
          try {
            if (row.meanwhile)
              WriteWithSomethingMeanwhile(target, row.links, [&] { row.meanwhile(target); });
            else
              WriteFileAtomic(target, kNew, row.links);
          } catch (const FileError& e) {
            // A FileError naming some other path becomes a message that cannot match the expected
            // result.
            if (e.Path() != target) return std::string("the error names another file: ") + e.what();
            return check + "\n" + std::string(CauseInPortuguese(e));
          }
          return check + "\n-";
        },
        {.unprivileged = true});
    ASSERT_TRUE(child.ended) << child.errors;
    // For the 0444 row both halves are "sem permissão de gravação". For a meanwhile row the check
    // passes, giving "-\nalterado por outro programa". A written row gives "-\n-".
    const std::string expectedCheck = row.checkRefuses ? row.cause : "-";
    EXPECT_EQ(child.result, expectedCheck + "\n" + (row.cause != nullptr ? row.cause : "-"));

    // The target is looked at from the test runner, after the child has ended.
    const Seen after = SeenAt(target);
    EXPECT_EQ(after.kind, row.kind);
    EXPECT_EQ(Shown(after.bytes), Shown(row.bytes));
    // An Absent target has mode and owner 0 in Seen, so those are compared only for something that
    // exists.
    if (row.kind != Kind::Absent) {
      EXPECT_EQ(after.mode, row.mode) << std::oct << after.mode;
      // The row for another user's 0666 file expects the user as owner too.
      EXPECT_EQ(after.owner, row.ownedByUser ? user : 0u);
    }
    // Neither a refused write nor a successful one may leave a hidden temporary file anywhere in
    // home.
    EXPECT_EQ(Leftovers(home), std::vector<std::string>{});
  }
}

// A write that starts from an earlier check (made before the work that gives
// the bytes) refuses a target that changed since that check.
TEST_F(Writer, AWriteFromAnEarlierCheckRefusesWhatChangedSinceTheCheck) {
  struct Row {
    const char* what;
    bool existed;
    std::function<void(const fs::path& target)> between;
    const char* cause;      // none: written
    std::string_view after;  // the target's bytes afterwards
  };
  const auto saveMeanwhile = [](const fs::path& t) { WriteFile(t, kMeanwhile, 0644); };
  const Row rows[] = {
      {"nothing in between", true, [](const fs::path&) {}, nullptr, kNew},
      {"a new file, nothing in between", false, [](const fs::path&) {}, nullptr, kNew},
      {"saved again in between", true, saveMeanwhile, "alterado por outro programa", kMeanwhile},
      {"created in between", false, saveMeanwhile, "alterado por outro programa", kMeanwhile},
      {"made read-only in between", true, [](const fs::path& t) { fs::permissions(t, static_cast<fs::perms>(0444)); },
       "sem permissão de gravação", kOriginal},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.what);
    const fs::path home = FreshHome();
    const fs::path target = home / "DAMDFE.pdf";
    // Rows with existed false start with no file, so the check sees an absent target.
    if (row.existed) Put(target, 0644, user_);
    const auto child = RunInChild(
        [&] {
          // The check runs first. Then between changes the target as the same user, and the write
          // is handed the earlier check's result rather than the path.
          const WriteTarget checked = CheckWriteTarget(target, LinkPolicy::Follow);
          row.between(target);
          try {
            WriteFileAtomic(checked, kNew);
          } catch (const FileError& e) {
            // Only the cause is compared here, taken from the error's Problem().
            return std::string(CauseInPortuguese(e.Problem()));
          }
          return std::string("-");
        },
        {.unprivileged = true});
    ASSERT_TRUE(child.ended) << child.errors;
    EXPECT_EQ(child.result, row.cause != nullptr ? row.cause : "-");
    // Every row ends with a file at the target: the new bytes, the bytes saved in between, or the
    // original left alone.
    EXPECT_EQ(Shown(ReadFile(target)), Shown(row.after));
    EXPECT_EQ(Leftovers(home), std::vector<std::string>{});
  }
}

}  // namespace
}  // namespace mdfe::platform
