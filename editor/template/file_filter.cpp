/*
 * Turns dialog filter strings of the form "Description|*.ext|..." into Qt filter entries, and
 * turns default extensions into bare suffixes. Split cuts a string into views around one
 * separator. NameFilters pairs the pieces into descriptions and patterns, joins the masks of each
 * pattern, and adds them in parentheses where the description lacks them.
 */
#include "editor/template/file_filter.h"

namespace mdfe::editor {

namespace {

// Empty pieces are kept, so "a||b" gives {"a", "", "b"} and "" gives {""}. The views point into
// text, which must outlive them.
std::vector<std::string_view> Split(std::string_view text, char separator) {
  std::vector<std::string_view> parts;
  std::size_t start = 0;
  while (true) {
    const std::size_t at = text.find(separator, start);
    parts.push_back(text.substr(start, at == std::string_view::npos ? std::string_view::npos : at - start));
    if (at == std::string_view::npos) return parts;
    start = at + 1;
  }
}

}  // namespace

std::vector<std::string> NameFilters(std::string_view filter) {
  std::vector<std::string> filters;
  if (filter.empty()) return filters;
  const std::vector<std::string_view> parts = Split(filter, '|');
  // Stepping by two pairs pieces by position, and the i + 1 bound drops an odd trailing
  // description.
  for (std::size_t i = 0; i + 1 < parts.size(); i += 2) {
    const std::string_view description = parts[i];
    std::string masks;
    // Empty masks are skipped, so "*.xml;;*.txt" becomes "*.xml *.txt".
    for (std::string_view mask : Split(parts[i + 1], ';')) {
      if (mask.empty()) continue;
      if (!masks.empty()) masks += ' ';
      masks += mask;
    }
    // A pair whose pattern holds no mask yields no entry at all.
    if (masks.empty()) continue;
    const std::string shown = "(" + masks + ")";
    // "XML (*.xml)|*.xml" is kept as it is, "XML|*.xml" becomes "XML (*.xml)", and "|*.xml"
    // becomes "(*.xml)" with no leading space.
    if (description.find(shown) != std::string_view::npos) {
      filters.emplace_back(description);
    } else {
      std::string entry(description);
      if (!entry.empty()) entry += ' ';
      filters.push_back(entry + shown);
    }
  }
  return filters;
}

std::string DefaultSuffix(std::string_view extension) {
  // At most one "*" and then one "." are stripped, and case is kept. "*.XML" gives "XML", while
  // "*.*" leaves "*" and so yields empty.
  if (extension.starts_with('*')) extension.remove_prefix(1);
  if (extension.starts_with('.')) extension.remove_prefix(1);
  if (extension == "*") return {};
  return std::string(extension);
}

}  // namespace mdfe::editor
