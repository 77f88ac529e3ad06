// "proxy_config.res" in the folder of the host program, which the user
// writes: line 1 the proxy (host:port, or as Windows settings write it,
// "http=host:3128;https=host:3128", of which the https entry counts), line 2
// the user name, line 3 the password. Nothing in the system writes it. The
// user name and password are the proxy's credentials only; they never go to
// the server.
#pragma once

#include <filesystem>
#include <string>
#include <string_view>

namespace mdfe::transmission {

inline constexpr std::string_view kProxyConfigFileName = "proxy_config.res";

// Clears the three outputs, then fills them from the file. True when the
// file exists, has at least three lines and line 1 is not blank and names a
// proxy for https; otherwise false, and no proxy is to be used at all. A
// password is taken only from a file without group or other permission
// bits: otherwise it stays empty, a note names the file
// (ProxyPasswordIgnoredText) and `passwordIgnored`, when given, is set.
// A file that is there and cannot be used (unreadable, not a regular file,
// fewer than three lines, a Windows-form line 1 without an https entry)
// leaves a note saying so, and the same sentence in `problem` when given.
bool fncCarregaProxyConfig(std::string& proxy, std::string& userName, std::string& password,
                           bool* passwordIgnored = nullptr, std::string* problem = nullptr);

// The file in the host program's folder.
std::filesystem::path ProxyConfigFile();

// Why the file's password was not used, and how to mend it. Holds no secret.
std::string ProxyPasswordIgnoredText();

}  // namespace mdfe::transmission
