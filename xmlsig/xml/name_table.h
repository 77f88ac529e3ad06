// Interned strings of one document: element and attribute names, prefixes and
// namespace URIs are stored once and shared by every node that carries them.
#pragma once

#include <deque>
#include <string>
#include <string_view>
#include <unordered_map>

namespace sv {

namespace detail {
extern const std::u16string kEmptyName;
}

class TSvXMLNameTable {
public:
  TSvXMLNameTable() = default;
  TSvXMLNameTable(const TSvXMLNameTable&) = delete;
  TSvXMLNameTable& operator=(const TSvXMLNameTable&) = delete;

  // The stored copy of text; its address stays valid as long as the table.
  const std::u16string* Intern(std::u16string_view text);
  // prefix + ":" + local, or local alone when the prefix is empty.
  const std::u16string* InternQualified(std::u16string_view prefix, std::u16string_view local);

  // The one empty name, shared by every table and node.
  static const std::u16string* Empty() { return &detail::kEmptyName; }

private:
  std::deque<std::u16string> storage_;
  std::unordered_map<std::u16string_view, const std::u16string*> index_;
  std::u16string scratch_;
};

}  // namespace sv
