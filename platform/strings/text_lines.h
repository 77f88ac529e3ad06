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

}  // namespace mdfe::platform
