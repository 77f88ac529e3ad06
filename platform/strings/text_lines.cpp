/*
 * JoinLines and SplitLines turn a line list into CR LF text and back; SplitLines copies each view
 * that ForEachLine yields into its own string.
 */
#include "platform/strings/text_lines.h"

namespace mdfe::platform {

std::string JoinLines(const std::vector<std::string>& lines) {
  std::size_t size = 0;
  // Each line adds two bytes for CR LF, so one reserve fits the whole result.
  for (const std::string& line : lines) size += line.size() + 2;
  std::string text;
  text.reserve(size);
  for (const std::string& line : lines) {
    text += line;
    text += "\r\n";
  }
  return text;
}

std::vector<std::string> SplitLines(std::string_view text) {
  std::vector<std::string> lines;
  ForEachLine(text, [&](std::string_view line) { lines.emplace_back(line); });
  return lines;
}

}  // namespace mdfe::platform
