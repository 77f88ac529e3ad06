#include "platform/hostfolder/host_folder.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>

namespace mdfe::platform {
namespace {

TEST(HostFolder, IsTheFolderOfTheRunningExecutable) {
  const auto exe = std::filesystem::read_symlink("/proc/self/exe");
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
    EXPECT_EQ(HostFolder::Path(), "/tmp/outer");
  }
  EXPECT_EQ(HostFolder::Path(), real);
  HostFolder::PointAt("/tmp/x");
  EXPECT_EQ(HostFolder::Path(), "/tmp/x");
  HostFolder::Reset();
  EXPECT_EQ(HostFolder::Path(), real);
}

}  // namespace
}  // namespace mdfe::platform
