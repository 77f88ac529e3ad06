#include "transmission/transport/proxy_config.h"

#include <string.h>
#include <sys/stat.h>

#include <cerrno>
#include <optional>
#include <vector>

#include "platform/files/files.h"
#include "platform/hostfolder/host_folder.h"
#include "platform/strings/text_lines.h"
#include "transmission/transport/notes.h"
#include "xmlsig/core/file_read.h"
#include "xmlsig/core/text.h"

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

// The proxy for https that line 1 names. Windows settings write one proxy
// per scheme, "http=host:3128;https=host:3128" (entries apart by ';' or
// blanks), and the Windows transport takes the https one, else an entry
// without a scheme; a plain "host:port" is the proxy itself. None when the
// line names no proxy for https.
std::optional<std::string> ProxyForHttps(std::string_view line) {
  if (line.find('=') == std::string_view::npos) return std::string(line);
  std::optional<std::string> unnamed;
  while (!line.empty()) {
    const auto end = line.find_first_of("; \t");
    const std::string_view entry = line.substr(0, end);
    line.remove_prefix(end == std::string_view::npos ? line.size() : end + 1);
    if (entry.empty()) continue;
    const auto equals = entry.find('=');
    if (equals == std::string_view::npos) {
      if (!unnamed) unnamed = std::string(entry);
    } else if (sv::SameTextAscii(Trim(entry.substr(0, equals)), "https") && !Trim(entry.substr(equals + 1)).empty()) {
      return std::string(Trim(entry.substr(equals + 1)));
    }
  }
  return unnamed;
}

// The file is there and is not used: a note now, and the sentence for the
// result of a call that then fails.
void Unusable(const std::string& why, std::string* problem) {
  const std::string text = "O arquivo \"" + ProxyConfigFile().string() + "\" foi ignorado: " + why;
  Note(text);
  if (problem) *problem = text;
}

std::string TooFewLines(std::size_t count) {
  const std::string lines = count == 0   ? "está vazio"
                            : count == 1 ? "tem só 1 linha"
                                         : "tem só " + std::to_string(count) + " linhas";
  return lines + ", e são três: o proxy (endereço:porta), o usuário e a senha (estas duas em branco se o proxy não "
                 "pede senha); sem ele, vale a configuração do sistema (https_proxy).";
}

}  // namespace

std::filesystem::path ProxyConfigFile() { return platform::HostFolder::File(kProxyConfigFileName); }

std::string ProxyPasswordIgnoredText() {
  return "A senha do proxy em \"" + ProxyConfigFile().string() +
         "\" foi ignorada: o arquivo pode ser lido pelo grupo ou por outros usuários (use chmod 600).";
}

bool fncCarregaProxyConfig(std::string& proxy, std::string& userName, std::string& password, bool* passwordIgnored,
                           std::string* problem) {
  proxy.clear();
  userName.clear();
  Wipe(password);
  if (passwordIgnored) *passwordIgnored = false;
  if (problem) problem->clear();
  const std::filesystem::path file = ProxyConfigFile();
  struct stat st{};
  if (::lstat(file.c_str(), &st) != 0 && errno == ENOENT) return false;  // no file: the system's settings
  if (::stat(file.c_str(), &st) != 0) st = {};

  std::string text;
  try {
    text = platform::ReadSettingsFile(file);
  } catch (const platform::FileError& e) {
    // A settings file's cap is its own, not the documents' one the cause names.
    Unusable(e.Problem() == platform::FileProblem::TooLarge
                 ? "grande demais (mais de " + sv::SizeLimitText(sv::kSettingsSizeLimit) + ")."
                 : std::string(platform::CauseInPortuguese(e)) + ".",
             problem);
    return false;
  }
  std::vector<std::string> lines = platform::SplitLines(text);
  explicit_bzero(text.data(), text.size());
  std::optional<std::string> address;
  if (lines.size() < 3) {
    Unusable(TooFewLines(lines.size()), problem);
  } else if (!Trim(lines[0]).empty()) {
    address = ProxyForHttps(Trim(lines[0]));
    if (!address)
      Unusable("a linha 1 dá um proxy para cada protocolo e nenhum para https (escreva \"https=endereço:porta\").",
               problem);
  }
  if (address) {
    proxy = *address;
    userName = lines[1];
    if (!lines[2].empty() && (st.st_mode & 077) != 0) {
      Note(ProxyPasswordIgnoredText());
      if (passwordIgnored) *passwordIgnored = true;
    } else {
      password = lines[2];
    }
  }
  for (std::string& line : lines) Wipe(line);
  return address.has_value();
}

}  // namespace mdfe::transmission
