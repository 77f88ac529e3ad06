#include "xmlsig/xml/name_table.h"

namespace sv {

const std::u16string detail::kEmptyName;

const std::u16string* TSvXMLNameTable::Intern(std::u16string_view text) {
  if (text.empty()) return Empty();
  const auto it = index_.find(text);
  if (it != index_.end()) return it->second;
  const std::u16string& stored = storage_.emplace_back(text);
  index_.emplace(std::u16string_view(stored), &stored);
  return &stored;
}

const std::u16string* TSvXMLNameTable::InternQualified(std::u16string_view prefix, std::u16string_view local) {
  if (prefix.empty()) return Intern(local);
  scratch_.assign(prefix);
  scratch_.push_back(u':');
  scratch_.append(local);
  return Intern(scratch_);
}

}  // namespace sv
