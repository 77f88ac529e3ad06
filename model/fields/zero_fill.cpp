/*
 * Left-pads text with '0' up to width; longer text passes whole, and width 0 returns empty.
 */
#include "model/fields/zero_fill.h"

namespace mdfe::model {

std::u16string fncZerosEsquerda(std::u16string_view text, std::size_t width) {
  if (width == 0) return {};
  std::u16string result;
  if (text.size() < width) result.assign(width - text.size(), u'0');
  result.append(text);
  return result;
}

}  // namespace mdfe::model
