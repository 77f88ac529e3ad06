/*
 * Reads and writes the default-row file in the host program's folder. ReadRow reads the file
 * through ReadSettingsFile and turns a failure there into a Portuguese reason. It then keeps only
 * the first line, trims blanks and tabs, and parses that as a 32-bit decimal. Write replaces the
 * file with the row followed by CR LF.
 */
#include "platform/certpicker/default_certificate_file.h"

#include <charconv>
#include <cstdint>
#include <string>
#include <system_error>

#include "platform/files/files.h"
#include "platform/hostfolder/host_folder.h"

namespace mdfe::platform {

namespace {

// The line ends at the first CR or LF; text with neither counts as one line.
std::string_view FirstLine(std::string_view text) { return text.substr(0, text.find_first_of("\r\n")); }

std::string_view TrimBlanks(std::string_view text) {
  while (!text.empty() && (text.front() == ' ' || text.front() == '\t')) text.remove_prefix(1);
  while (!text.empty() && (text.back() == ' ' || text.back() == '\t')) text.remove_suffix(1);
  return text;
}

// A whole number: an optional sign and decimal digits only, within 32 bits.
std::optional<int> RowNumber(std::string_view text) {
  // from_chars rejects a leading '+', so the plus is dropped here. "+-1" keeps its plus so that it
  // still fails, and a lone "+" also fails.
  if (text.size() > 1 && text.front() == '+' && text[1] != '-') text.remove_prefix(1);
  std::int32_t value = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  // "99999999999" overflows 32 bits and fails. "1.5" and "0x1" stop before the end and fail. An
  // empty line fails as well.
  if (text.empty() || error != std::errc() || end != text.data() + text.size()) return std::nullopt;
  return value;
}

// Why the file could not be read, as the user is told.
std::string NotRead(const std::filesystem::path& file, const FileError& e) {
  // Too large has its own sentence; every other problem shares this one with the cause in
  // Portuguese.
  if (e.Problem() == FileProblem::TooLarge) return SettingsFileTooLargeText(file);
  return "O arquivo \"" + file.string() + "\" não pôde ser lido: " + std::string(CauseInPortuguese(e.Problem())) + ".";
}

}  // namespace

std::filesystem::path DefaultCertificateFile::Path() { return platform::HostFolder::File(kDefaultCertificateFileName); }

bool DefaultCertificateFile::Exists() {
  std::error_code ec;
  // The error_code overload makes a path that cannot be examined count as absent rather than
  // throwing.
  return std::filesystem::is_regular_file(Path(), ec);
}

std::optional<int> DefaultCertificateFile::ReadRow(std::string* why) {
  const std::filesystem::path file = Path();
  std::string text;
  try {
    text = ReadSettingsFile(file);
  } catch (const FileError& e) {
    if (why != nullptr) *why = NotRead(file, e);
    return std::nullopt;
  }
  const std::optional<int> row = RowNumber(TrimBlanks(FirstLine(text)));
  if (!row && why != nullptr)
    *why = "O arquivo \"" + file.string() +
           "\" não indica uma linha da lista de certificados: a primeira linha deve ser o número da linha, a partir de 0.";
  return row;
}

void DefaultCertificateFile::Write(int row) {
  // The program names this file: a link put in its place is never written through.
  platform::WriteFileAtomic(Path(), std::to_string(row) + "\r\n", LinkPolicy::Refuse);
}

}  // namespace mdfe::platform
