#include "model/fields/character_filter.h"

#include <algorithm>
#include <array>

namespace mdfe::model {

namespace {

char16_t UpperAsciiLetter(char16_t c) {
  return c >= u'a' && c <= u'z' ? static_cast<char16_t>(c - (u'a' - u'A')) : c;
}

// Membership in the allowed set: a table for the first 256 code units (every
// set the system uses lies there), a search for anything beyond.
class AllowedSet {
public:
  explicit AllowedSet(std::u16string_view allowed) : allowed_(allowed) {
    for (const char16_t c : allowed)
      if (c < latin1_.size()) latin1_[c] = true;
  }
  bool Contains(char16_t c) const {
    return c < latin1_.size() ? latin1_[c] : allowed_.find(c) != std::u16string_view::npos;
  }

private:
  std::u16string_view allowed_;
  std::array<bool, 256> latin1_{};
};

}  // namespace

std::u16string fncFiltraCaracteres(std::u16string_view text, std::u16string_view allowed,
                                   std::size_t maxLength) {
  const AllowedSet set(allowed);
  std::u16string result;
  result.reserve(std::min(text.size(), maxLength));
  for (const char16_t c : text) {
    if (result.size() >= maxLength) break;
    if (set.Contains(UpperAsciiLetter(c))) result.push_back(c);
  }
  return result;
}

}  // namespace mdfe::model
