/*
 * Checks that the list's joined text is valid UTF-8, then rebuilds the list from that text with EF
 * BB BF in front.
 */
#include "transmission/webservices/utf8_bom.h"

#include "platform/strings/text_lines.h"
#include "transmission/webservices/reply_decoding.h"

namespace mdfe::transmission {

bool fncConverteUTF8BOM(std::vector<std::string>& list) {
  const std::string text = platform::JoinLines(list);
  if (!IsValidUtf8(text)) return false;
  list = platform::SplitLines("\xEF\xBB\xBF" + text);
  return true;
}

}  // namespace mdfe::transmission
