#include "xmlsig/xml/name_table.h"

namespace sv {

const std::u16string detail::kEmptyName;

namespace {
constinit const XmlName kEmptyRecord{&detail::kEmptyName, &detail::kEmptyName, &detail::kEmptyName};
}

const XmlName* XmlNameTable::EmptyName() { return &kEmptyRecord; }

const std::u16string* XmlNameTable::Intern(std::u16string_view text) {
  if (text.empty()) return Empty();
  const auto it = index_.find(text);
  if (it != index_.end()) return it->second;
  const std::u16string& stored = storage_.emplace_back(text);
  index_.emplace(std::u16string_view(stored), &stored);
  return &stored;
}

const std::u16string* XmlNameTable::InternQualified(std::u16string_view prefix, std::u16string_view local) {
  if (prefix.empty()) return Intern(local);
  scratch_.assign(prefix);
  scratch_.push_back(u':');
  scratch_.append(local);
  return Intern(scratch_);
}

const XmlName* XmlNameTable::Name(const std::u16string* qualified, const std::u16string* prefix,
                                        const std::u16string* local) {
  if (qualified == Empty() && prefix == Empty() && local == Empty()) return EmptyName();
  const Key key{qualified, prefix, local};
  const auto it = nameIndex_.find(key);
  if (it != nameIndex_.end()) return it->second;
  const XmlName* stored = &names_.emplace_back(XmlName{qualified, prefix, local});
  nameIndex_.emplace(key, stored);
  return stored;
}

const XmlName* XmlNameTable::Name(std::u16string_view prefix, std::u16string_view local) {
  const std::u16string* p = Intern(prefix);
  const std::u16string* l = Intern(local);
  return Name(InternQualified(prefix, local), p, l);
}

const XmlName* XmlNameTable::Copy(const XmlName& name) {
  return Name(Intern(*name.qualified), Intern(*name.prefix), Intern(*name.local));
}

}  // namespace sv
