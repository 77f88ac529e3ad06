// "proxy_config.res": which files name a proxy, and when the password is used.
#include "transmission/transport/proxy_config.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "platform/hostfolder/host_folder.h"
#include "testsupport/core/child.h"
#include "testsupport/files.h"
#include "testsupport/temp_folder.h"
#include "transmission/transport/notes.h"

namespace mdfe::transmission {
namespace {

using mdfe::testsupport::TempFolder;
using mdfe::testsupport::WriteFile;

TEST(ProxyConfig, WhichFilesNameAProxy) {
  // The tail that follows the line count in a problem about too few lines.
  const char* const tooFew = ", e são três: o proxy (endereço:porta), o usuário e a senha (estas duas em branco se o "
                             "proxy não pede senha); sem ele, vale a configuração do sistema (https_proxy).";
  // 28 bytes of three valid lines plus 4096 blanks make 4124 bytes, so the size alone refuses it.
  const std::string overLimit = "proxy:3128\r\nusuario\r\nsenha\r\n" + std::string(4096, ' ');
  // content nullptr writes no file. mode is the file's permission bits. noted expects exactly one
  // note. A blank first line or a missing file returns false without a note. A Windows-form entry
  // without a scheme counts for every scheme. A password from a file with group or other bits is
  // dropped while the result stays true; with no password there, no note is made.
  const struct {
    const char* what;
    const char* content;  // nullptr: no file
    mode_t mode;
    bool result;
    const char *proxy, *userName, *password;
    bool noted;
    std::string problem = "";  // what follows "O arquivo "<file>" foi ignorado: "
  } cases[] = {
      {"no file", nullptr, 0600, false, "", "", "", false},
      {"empty", "", 0600, false, "", "", "", true, std::string("está vazio") + tooFew},
      {"one line", "proxy:3128\r\n", 0600, false, "", "", "", true, std::string("tem só 1 linha") + tooFew},
      {"two lines", "proxy:3128\r\nusuario\r\n", 0600, false, "", "", "", true, std::string("tem só 2 linhas") + tooFew},
      {"Windows settings' form: its https entry", "http=web:8080;https=proxy:3128\r\nusuario\r\nsenha\r\n", 0600,
       true, "proxy:3128", "usuario", "senha", false},
      {"Windows settings' form apart by blanks, letter case", "ftp=ftp:21 HTTPS=proxy:3128 http=web:8080\r\n\r\n\r\n",
       0600, true, "proxy:3128", "", "", false},
      {"Windows settings' form with an entry for every scheme", "ftp=ftp:21;proxy:3128\r\nusuario\r\nsenha\r\n",
       0600, true, "proxy:3128", "usuario", "senha", false},
      {"Windows settings' form without https", "http=web:8080;ftp=ftp:21\r\nusuario\r\nsenha\r\n", 0600, false, "",
       "", "", true,
       "a linha 1 dá um proxy para cada protocolo e nenhum para https (escreva \"https=endereço:porta\")."},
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
      {"over 4 KiB: refused with a note", overLimit.c_str(), 0600, false, "", "", "", true,
       "grande demais (mais de 4 KiB)."},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    // A fresh temporary folder per case serves as the host folder, so the file looked for lies
    // inside it.
    const TempFolder host;
    const platform::ScopedHostFolder folder(host.Path());
    if (c.content) WriteFile(host / "proxy_config.res", c.content, c.mode);
    // Outputs start as "x" to show they are cleared even when the call returns false.
    std::string proxy = "x", userName = "x", password = "x", problem = "x";
    const ScopedNotes notes;
    EXPECT_EQ(fncCarregaProxyConfig(proxy, userName, password, nullptr, &problem), c.result);
    EXPECT_EQ(proxy, c.proxy);
    EXPECT_EQ(userName, c.userName);
    EXPECT_EQ(password, c.password);
    EXPECT_EQ(problem, c.problem.empty() ? "" : "O arquivo \"" + (host / "proxy_config.res").string() +
                                                    "\" foi ignorado: " + c.problem);
    // ASSERT, because the checks below read the first note.
    ASSERT_EQ(notes.Lines().size(), c.noted ? 1u : 0u);
    if (!c.problem.empty()) {
      EXPECT_NE(notes.Lines()[0].find(problem), std::string::npos) << notes.Lines()[0];
    }
    if (c.noted) {
      EXPECT_NE(notes.Lines()[0].find((host / "proxy_config.res").string()), std::string::npos) << notes.Lines()[0];
      // The password "senha" must not appear in the note as a quoted value.
      EXPECT_EQ(notes.Lines()[0].find("senha\""), std::string::npos);
      // The note is one line: its only newline is the last character.
      EXPECT_EQ(notes.Lines()[0].back(), '\n');
      EXPECT_EQ(notes.Lines()[0].find('\n'), notes.Lines()[0].size() - 1);
    }
  }
}

// A file that is there and cannot be read sets no proxy, and says why: the
// call that then fails tells it too. Run as an ordinary user, whom the
// permission binds.
TEST(ProxyConfig, AFileThatCannotBeReadIsNoted) {
  const struct {
    const char* what;
    bool folder;  // a folder of that name, else a file only its owner may read
    const char* cause;
  } cases[] = {
      {"a folder of that name", true, "não é um arquivo comum."},
      {"a file the user may not read", false, "sem permissão de leitura."},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    const TempFolder host;
    // The folder must be searchable by the ordinary user the child becomes.
    std::filesystem::permissions(host.Path(), static_cast<std::filesystem::perms>(0755));
    const std::filesystem::path file = host / "proxy_config.res";
    if (c.folder)
      std::filesystem::create_directory(file);
    else
      WriteFile(file, "proxy:3128\r\nusuario\r\nsenha\r\n", 0600);
    // Runs the call in a child process. Only the file case drops privilege, so the 0600 file
    // written by this process cannot be read there. The result packs the outcome, the outputs, the
    // problem and the note count into one string.
    const auto child = testcore::RunInChild(
        [&] {
          const platform::ScopedHostFolder folder(host.Path());
          std::string proxy, userName, password, problem;
          const ScopedNotes notes;
          const bool used = fncCarregaProxyConfig(proxy, userName, password, nullptr, &problem);
          return std::string(used ? "used" : "not used") + "|" + proxy + userName + password + "|" + problem + "|" +
                 std::to_string(notes.Lines().size());
        },
        {.unprivileged = !c.folder});
    ASSERT_TRUE(child.ended) << child.errors;
    // Expects not used, all three outputs empty, the problem sentence and one note.
    EXPECT_EQ(child.result, "not used||O arquivo \"" + file.string() + "\" foi ignorado: " + c.cause + "|1");
  }
}

}  // namespace
}  // namespace mdfe::transmission
