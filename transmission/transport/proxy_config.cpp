#include "transmission/transport/proxy_config.h"

#include <string.h>
#include <sys/stat.h>

#include <vector>

#include "platform/files/files.h"
#include "platform/hostfolder/host_folder.h"
#include "platform/strings/text_lines.h"
#include "transmission/transport/notes.h"

namespace mdfe::transmission {

namespace {

std::string_view Trim(std::string_view text) {
  while (!text.empty() && (text.front() == ' ' || text.front() == '\t')) text.remove_prefix(1);
  while (!text.empty() && (text.back() == ' ' || text.back() == '\t')) text.remove_suffix(1);
  return text;
}

void Wipe(std::string& secret) {
  if (!secret.empty()) explicit_bzero(secret.data(), secret.size());
  secret.clear();
}

}  // namespace

std::filesystem::path ProxyConfigFile() { return platform::HostFolder::File(kProxyConfigFileName); }

std::string ProxyPasswordIgnoredText() {
  return "A senha do proxy em \"" + ProxyConfigFile().string() +
         "\" foi ignorada: o arquivo pode ser lido pelo grupo ou por outros usuários (use chmod 600).";
}

bool fncCarregaProxyConfig(std::string& proxy, std::string& userName, std::string& password, bool* passwordIgnored) {
  proxy.clear();
  userName.clear();
  Wipe(password);
  if (passwordIgnored) *passwordIgnored = false;
  const std::filesystem::path file = ProxyConfigFile();
  struct stat st{};
  if (::stat(file.c_str(), &st) != 0 || !S_ISREG(st.st_mode)) return false;

  std::string text;
  try {
    text = platform::ReadSettingsFile(file);
  } catch (const platform::FileError& e) {
    if (e.Problem() == platform::FileProblem::TooLarge) Note(platform::SettingsFileTooLargeText(file));
    return false;
  }
  std::vector<std::string> lines = platform::SplitLines(text);
  explicit_bzero(text.data(), text.size());
  const bool usable = lines.size() >= 3 && !Trim(lines[0]).empty();
  if (usable) {
    proxy = std::string(Trim(lines[0]));
    userName = lines[1];
    if (!lines[2].empty() && (st.st_mode & 077) != 0) {
      Note(ProxyPasswordIgnoredText());
      if (passwordIgnored) *passwordIgnored = true;
    } else {
      password = lines[2];
    }
  }
  for (std::string& line : lines) Wipe(line);
  return usable;
}

}  // namespace mdfe::transmission
