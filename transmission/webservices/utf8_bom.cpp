#include "transmission/webservices/utf8_bom.h"

#include "signing/mainform/text_lines.h"
#include "transmission/webservices/reply_decoding.h"

namespace mdfe::transmission {

bool fncConverteUTF8BOM(std::vector<std::string>& list) {
  const std::string text = signing::JoinLines(list);
  if (!IsValidUtf8(text)) return false;
  list = signing::SplitLines("\xEF\xBB\xBF" + text);
  return true;
}

}  // namespace mdfe::transmission
