// A document handed over as a list of lines, the way a string list holds
// text: joining ends every line with CR LF; splitting breaks at CR LF, LF or
// a lone CR, and a last line without a line end still counts.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace mdfe::platform {

std::string JoinLines(const std::vector<std::string>& lines);
std::vector<std::string> SplitLines(std::string_view text);

// Calls `line(std::string_view)` for each line of `text`, split as
// SplitLines splits it, without a list of lines.
template <class Line>
void ForEachLine(std::string_view text, Line line) {
  const char* p = text.data();
  const char* const end = p + text.size();
  while (p < end) {
    const char* q = p;
    while (q < end && *q != '\n' && *q != '\r') ++q;
    line(std::string_view(p, static_cast<std::size_t>(q - p)));
    if (q == end) break;
    p = q + (*q == '\r' && q + 1 < end && q[1] == '\n' ? 2 : 1);
  }
}

}  // namespace mdfe::platform
