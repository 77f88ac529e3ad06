/*
 * Reads and writes a small text file in the host folder whose first line holds a certificate row
 * number. ReadRow gives nothing when the file can't be read or that line, trimmed of spaces and
 * tabs, is not an integer. Write replaces the file atomically with the row followed by CR LF.
 */
#include "signing/certpicker/default_certificate_file.h"

#include <string>
#include <system_error>

#include "model/fields/integer_text.h"
#include "platform/files/files.h"
#include "platform/hostfolder/host_folder.h"

namespace mdfe::signing {

namespace {

// Cuts at the first CR or LF, so any later lines are ignored.
std::string_view FirstLine(std::string_view text) { return text.substr(0, text.find_first_of("\r\n")); }

std::string_view TrimBlanks(std::string_view text) {
  while (!text.empty() && (text.front() == ' ' || text.front() == '\t')) text.remove_prefix(1);
  while (!text.empty() && (text.back() == ' ' || text.back() == '\t')) text.remove_suffix(1);
  return text;
}

}  // namespace

std::filesystem::path DefaultCertificateFile::Path() { return platform::HostFolder::File(kDefaultCertificateFileName); }

bool DefaultCertificateFile::Exists() {
  std::error_code ec;
  return std::filesystem::is_regular_file(Path(), ec);
}

std::optional<int> DefaultCertificateFile::ReadRow() {
  std::string text;
  try {
    text = platform::ReadWholeFile(Path());
  } catch (const platform::FileError&) {
    return std::nullopt;
  }
  return model::TryStrToInt(TrimBlanks(FirstLine(text)));
}

void DefaultCertificateFile::Write(int row) {
  platform::WriteFileAtomic(Path(), std::to_string(row) + "\r\n");
}

}  // namespace mdfe::signing
