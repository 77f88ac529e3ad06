// Interned strings of one document: element and attribute names, prefixes and
// namespace URIs are stored once and shared by every node that carries them,
// and so are the name records of the nodes (qualified name, prefix, local name).
#pragma once

#include <cstddef>
#include <cstdint>
#include <deque>
#include <string>
#include <string_view>
#include <vector>

namespace sv {

namespace detail {
extern const std::u16string kEmptyName;

// An entry of an open-addressed index: the value's hash and the value.
template <class T>
struct Slot {
  std::uint64_t hash = 0;
  const T* value = nullptr;  // null: free
};
}  // namespace detail

// The names of a node: the qualified name (as read, or prefix:local), its
// prefix and its local name. The default namespace declaration is the one
// name whose qualified name ("xmlns:") is not what it is written as ("xmlns").
struct XmlName {
  const std::u16string* qualified;
  const std::u16string* prefix;
  const std::u16string* local;
};

class XmlNameTable {
public:
  XmlNameTable() = default;
  XmlNameTable(const XmlNameTable&) = delete;
  XmlNameTable& operator=(const XmlNameTable&) = delete;

  // The stored copy of text; its address stays valid as long as the table.
  const std::u16string* Intern(std::u16string_view text);
  // prefix + ":" + local, or local alone when the prefix is empty.
  const std::u16string* InternQualified(std::u16string_view prefix, std::u16string_view local);

  // The stored record of three strings interned here (or fixed ones).
  const XmlName* Name(const std::u16string* qualified, const std::u16string* prefix, const std::u16string* local);
  // The record of prefix:local (or local), prefix and local.
  const XmlName* Name(std::u16string_view prefix, std::u16string_view local);
  // The record of the same names in this table (for a copy from another document).
  const XmlName* Copy(const XmlName& name);

  // The one empty name, shared by every table and node.
  static const std::u16string* Empty() { return &detail::kEmptyName; }
  // The record whose three names are empty.
  static const XmlName* EmptyName();

private:
  // Both indexes are open-addressed tables, a power of two in size and at
  // most half full: a document interns a few dozen names, and a node per
  // entry (as a std::unordered_map keeps) would cost an allocation each.
  std::deque<std::u16string> storage_;
  std::vector<detail::Slot<std::u16string>> texts_;
  std::size_t textCount_ = 0;
  std::deque<XmlName> names_;
  std::vector<detail::Slot<XmlName>> nameSlots_;
  std::size_t nameCount_ = 0;
  std::u16string scratch_;
};

}  // namespace sv
