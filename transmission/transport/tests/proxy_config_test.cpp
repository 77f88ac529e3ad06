// "proxy_config.res": which files name a proxy, and when the password is used.
#include "transmission/transport/proxy_config.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "platform/hostfolder/host_folder.h"
#include "testsupport/files.h"
#include "testsupport/temp_folder.h"
#include "transmission/transport/notes.h"

namespace mdfe::transmission {
namespace {

using mdfe::testsupport::TempFolder;
using mdfe::testsupport::WriteFile;

TEST(ProxyConfig, WhichFilesNameAProxy) {
  const std::string overLimit = "proxy:3128\r\nusuario\r\nsenha\r\n" + std::string(4096, ' ');
  const struct {
    const char* what;
    const char* content;  // nullptr: no file
    mode_t mode;
    bool result;
    const char *proxy, *userName, *password;
    bool noted;
  } cases[] = {
      {"no file", nullptr, 0600, false, "", "", "", false},
      {"one line", "proxy:3128\r\n", 0600, false, "", "", "", false},
      {"two lines", "proxy:3128\r\nusuario\r\n", 0600, false, "", "", "", false},
      {"three lines", "proxy:3128\r\nusuario\r\nsenha\r\n", 0600, true, "proxy:3128", "usuario", "senha", false},
      {"LF line ends, no last one", "proxy:3128\nusuario\nsenha", 0600, true, "proxy:3128", "usuario", "senha", false},
      {"blanks around the address", "  proxy:3128 \t\r\n\r\n\r\n", 0644, true, "proxy:3128", "", "", false},
      {"blank first line", " \r\nusuario\r\nsenha\r\n", 0600, false, "", "", "", false},
      {"password readable by others", "proxy:3128\r\nusuario\r\nsenha\r\n", 0644, true, "proxy:3128", "usuario", "",
       true},
      {"password readable by the group", "proxy:3128\r\nusuario\r\nsenha\r\n", 0640, true, "proxy:3128", "usuario",
       "", true},
      {"no password, readable by others", "proxy:3128\r\nusuario\r\n\r\n", 0644, true, "proxy:3128", "usuario", "",
       false},
      {"the mark of a Windows editor in front", "\xEF\xBB\xBFproxy:3128\r\nusuario\r\nsenha\r\n", 0600, true,
       "proxy:3128", "usuario", "senha", false},
      {"over 4 KiB: refused with a note", overLimit.c_str(), 0600, false, "", "", "", true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    const TempFolder host;
    const platform::ScopedHostFolder folder(host.Path());
    if (c.content) WriteFile(host / "proxy_config.res", c.content, c.mode);
    std::string proxy = "x", userName = "x", password = "x";
    const ScopedNotes notes;
    EXPECT_EQ(fncCarregaProxyConfig(proxy, userName, password), c.result);
    EXPECT_EQ(proxy, c.proxy);
    EXPECT_EQ(userName, c.userName);
    EXPECT_EQ(password, c.password);
    ASSERT_EQ(notes.Lines().size(), c.noted ? 1u : 0u);
    if (c.noted) {
      EXPECT_NE(notes.Lines()[0].find((host / "proxy_config.res").string()), std::string::npos) << notes.Lines()[0];
      EXPECT_EQ(notes.Lines()[0].find("senha\""), std::string::npos);
      EXPECT_EQ(notes.Lines()[0].back(), '\n');
      EXPECT_EQ(notes.Lines()[0].find('\n'), notes.Lines()[0].size() - 1);
    }
  }
}

TEST(ProxyConfig, AFolderOfThatNameIsNoFile) {
  const TempFolder host;
  const platform::ScopedHostFolder folder(host.Path());
  std::filesystem::create_directory(host / "proxy_config.res");
  std::string proxy, userName, password;
  EXPECT_FALSE(fncCarregaProxyConfig(proxy, userName, password));
}

}  // namespace
}  // namespace mdfe::transmission
