/*
 * Tests that the host folder is the running executable's folder, that scoped overrides nest and
 * restore the earlier path when they end, and that the home folder comes from HOME only when it is
 * absolute, otherwise from the effective user's password entry.
 */
#include "platform/hostfolder/host_folder.h"

#include <gtest/gtest.h>
#include <pwd.h>
#include <unistd.h>

#include <filesystem>
#include <optional>
#include <string>

#include "testsupport/scoped_environment.h"

namespace mdfe::platform {
namespace {

TEST(HostFolder, IsTheFolderOfTheRunningExecutable) {
  // On Linux, /proc/self/exe links to the running binary, so it serves as the reference path.
  const auto exe = std::filesystem::read_symlink("/proc/self/exe");
  EXPECT_EQ(ExecutablePath(), exe);
  EXPECT_EQ(HostFolder::Path(), exe.parent_path());
  EXPECT_EQ(HostFolder::File("DefCertificado.res"), exe.parent_path() / "DefCertificado.res");
}

TEST(HostFolder, TestsPointItElsewhereAndScopesNest) {
  const auto real = HostFolder::Path();
  {
    ScopedHostFolder outer("/tmp/outer");
    EXPECT_EQ(HostFolder::Path(), "/tmp/outer");
    {
      ScopedHostFolder inner("/tmp/inner");
      EXPECT_EQ(HostFolder::File("proxy_config.res"), "/tmp/inner/proxy_config.res");
    }
    // Leaving the inner scope brings back the outer override, not the real folder.
    EXPECT_EQ(HostFolder::Path(), "/tmp/outer");
  }
  EXPECT_EQ(HostFolder::Path(), real);
}

TEST(HomeFolder, HomeWhenAbsoluteElseThePasswordEntry) {
  const passwd* entry = ::getpwuid(::geteuid());
  ASSERT_NE(entry, nullptr);
  const std::filesystem::path fromPasswd = entry->pw_dir;
  struct Case {
    std::optional<std::string> home;
    std::filesystem::path expected;
  };
  // A relative, empty or unset HOME all fall back to pw_dir.
  for (const Case& c : {Case{"/home/motorista", "/home/motorista"}, Case{"relative/home", fromPasswd},
                        Case{"", fromPasswd}, Case{std::nullopt, fromPasswd}}) {
    testsupport::ScopedEnvironment home("HOME", c.home);
    EXPECT_EQ(HomeFolder(), c.expected) << c.home.value_or("(unset)");
  }
}

}  // namespace
}  // namespace mdfe::platform
