#include "xmlsig/xml/name_table.h"

#include <cstring>

namespace sv {

const std::u16string detail::kEmptyName;

namespace {

constinit const XmlName kEmptyRecord{&detail::kEmptyName, &detail::kEmptyName, &detail::kEmptyName};

constexpr std::size_t kFirstSlots = 128;

// Four characters per step; the tail is padded with zeros.
std::uint64_t HashText(std::u16string_view text) {
  std::uint64_t hash = 0xCBF29CE484222325ull ^ text.size();
  std::size_t k = 0;
  for (; k + 4 <= text.size(); k += 4) {
    std::uint64_t word;
    std::memcpy(&word, text.data() + k, sizeof word);
    hash = (hash ^ word) * 0xFF51AFD7ED558CCDull;
    hash ^= hash >> 32;
  }
  if (k < text.size()) {
    std::uint64_t word = 0;
    std::memcpy(&word, text.data() + k, (text.size() - k) * sizeof(char16_t));
    hash = (hash ^ word) * 0xFF51AFD7ED558CCDull;
    hash ^= hash >> 32;
  }
  return hash;
}

std::uint64_t HashName(const void* qualified, const void* prefix, const void* local) {
  const auto mix = [](std::uint64_t h, const void* p) {
    h = (h ^ reinterpret_cast<std::uintptr_t>(p)) * 0xFF51AFD7ED558CCDull;
    return h ^ (h >> 32);
  };
  return mix(mix(mix(0xCBF29CE484222325ull, qualified), prefix), local);
}

// Makes room for one more entry in `slots` (which holds `count`), keeping
// the table at most half full; entries whose `Used` member is set move over.
template <class Slot, class Used>
void Reserve(std::vector<Slot>& slots, std::size_t count, Used used) {
  if (slots.empty()) {
    slots.resize(kFirstSlots);
    return;
  }
  if (2 * (count + 1) <= slots.size()) return;
  std::vector<Slot> grown(slots.size() * 2);
  const std::size_t mask = grown.size() - 1;
  for (const Slot& old : slots) {
    if (!used(old)) continue;
    std::size_t i = old.hash & mask;
    while (used(grown[i])) i = (i + 1) & mask;
    grown[i] = old;
  }
  slots.swap(grown);
}

}  // namespace

const XmlName* XmlNameTable::EmptyName() { return &kEmptyRecord; }

const std::u16string* XmlNameTable::Intern(std::u16string_view text) {
  if (text.empty()) return Empty();
  const std::uint64_t hash = HashText(text);
  if (!texts_.empty()) {
    const std::size_t mask = texts_.size() - 1;
    for (std::size_t i = hash & mask; texts_[i].text != nullptr; i = (i + 1) & mask)
      if (texts_[i].hash == hash && *texts_[i].text == text) return texts_[i].text;
  }
  Reserve(texts_, textCount_, [](const TextSlot& slot) { return slot.text != nullptr; });
  const std::u16string& stored = storage_.emplace_back(text);
  const std::size_t mask = texts_.size() - 1;
  std::size_t i = hash & mask;
  while (texts_[i].text != nullptr) i = (i + 1) & mask;
  texts_[i] = TextSlot{hash, &stored};
  ++textCount_;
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
  const std::uint64_t hash = HashName(qualified, prefix, local);
  if (!nameSlots_.empty()) {
    const std::size_t mask = nameSlots_.size() - 1;
    for (std::size_t i = hash & mask; nameSlots_[i].name != nullptr; i = (i + 1) & mask) {
      const XmlName& name = *nameSlots_[i].name;
      if (name.qualified == qualified && name.prefix == prefix && name.local == local) return &name;
    }
  }
  Reserve(nameSlots_, nameCount_, [](const NameSlot& slot) { return slot.name != nullptr; });
  const XmlName* stored = &names_.emplace_back(XmlName{qualified, prefix, local});
  const std::size_t mask = nameSlots_.size() - 1;
  std::size_t i = hash & mask;
  while (nameSlots_[i].name != nullptr) i = (i + 1) & mask;
  nameSlots_[i] = NameSlot{hash, stored};
  ++nameCount_;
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
