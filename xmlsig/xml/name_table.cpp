/*
 * Interns strings and name records: each distinct text is stored once, and each distinct triple of
 * interned pointers gets one XmlName record, so equal names compare by address. Both go through
 * FindOrAdd over a linearly probed index. Values live in deques, whose elements never move, so
 * returned pointers last as long as the table.
 */
#include "xmlsig/xml/name_table.h"

#include <cstring>

namespace sv {

const std::u16string detail::kEmptyName;

namespace {

constinit const XmlName kEmptyRecord{&detail::kEmptyName, &detail::kEmptyName, &detail::kEmptyName};

constexpr std::size_t kFirstSlots = 128;

// Four characters per step; the tail is padded with zeros.
std::uint64_t HashText(std::u16string_view text) {
  // The length is mixed into the seed because the tail is zero-padded; without it "a" and "a"
  // followed by a NUL would hash alike.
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
    // Records are built from interned pointers, and equal texts in one table share one address, so
    // hashing the addresses suffices.
    h = (h ^ reinterpret_cast<std::uintptr_t>(p)) * 0xFF51AFD7ED558CCDull;
    return h ^ (h >> 32);
  };
  return mix(mix(mix(0xCBF29CE484222325ull, qualified), prefix), local);
}

// The entry of `slots` (an open-addressed table of `count` entries, a power
// of two in size and at most half full) whose value `matches`, or a new one
// whose value `make` gives, added at `hash`.
template <class T, class Matches, class Make>
const T* FindOrAdd(std::vector<detail::Slot<T>>& slots, std::size_t& count, std::uint64_t hash, Matches matches,
                   Make make) {
  if (!slots.empty()) {
    const std::size_t mask = slots.size() - 1;
    // Probing ends at a free slot, which always exists because the table stays at most half full.
    // The cheap stored hash is checked before the value.
    for (std::size_t i = hash & mask; slots[i].value != nullptr; i = (i + 1) & mask)
      if (slots[i].hash == hash && matches(*slots[i].value)) return slots[i].value;
  }
  // Grows before adding when the new entry would pass half full. With 128 slots and 64 entries, 2
  // × 65 = 130 > 128, so the table doubles to 256 and each entry is re-placed by its stored hash.
  if (slots.empty() || 2 * (count + 1) > slots.size()) {
    std::vector<detail::Slot<T>> grown(slots.empty() ? kFirstSlots : slots.size() * 2);
    const std::size_t mask = grown.size() - 1;
    for (const detail::Slot<T>& old : slots) {
      if (old.value == nullptr) continue;
      std::size_t i = old.hash & mask;
      while (grown[i].value != nullptr) i = (i + 1) & mask;
      grown[i] = old;
    }
    slots.swap(grown);
  }
  const T* value = make();
  const std::size_t mask = slots.size() - 1;
  std::size_t i = hash & mask;
  while (slots[i].value != nullptr) i = (i + 1) & mask;
  slots[i] = detail::Slot<T>{hash, value};
  ++count;
  return value;
}

}  // namespace

const XmlName* XmlNameTable::EmptyName() { return &kEmptyRecord; }

const std::u16string* XmlNameTable::Intern(std::u16string_view text) {
  // Empty text maps to the shared empty string and is never stored, so every table returns the
  // same pointer for it.
  if (text.empty()) return Empty();
  return FindOrAdd(
      texts_, textCount_, HashText(text), [&](const std::u16string& stored) { return stored == text; },
      [&] { return &storage_.emplace_back(text); });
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
  // Compared by address, so only the Empty() pointers yield the shared record.
  if (qualified == Empty() && prefix == Empty() && local == Empty()) return EmptyName();
  return FindOrAdd(
      nameSlots_, nameCount_, HashName(qualified, prefix, local),
      [&](const XmlName& name) { return name.qualified == qualified && name.prefix == prefix && name.local == local; },
      [&] { return &names_.emplace_back(XmlName{qualified, prefix, local}); });
}

const XmlName* XmlNameTable::Name(std::u16string_view prefix, std::u16string_view local) {
  const std::u16string* p = Intern(prefix);
  const std::u16string* l = Intern(local);
  return Name(InternQualified(prefix, local), p, l);
}

const XmlName* XmlNameTable::Copy(const XmlName& name) {
  // Re-interns the texts of a record from another table, so the result points only into this one.
  return Name(Intern(*name.qualified), Intern(*name.prefix), Intern(*name.local));
}

}  // namespace sv
