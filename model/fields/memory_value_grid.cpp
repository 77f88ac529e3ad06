/*
 * Keeps rows in a vector searched front to back; Value and SetValue both go through Find, so a key
 * matched ignoring A-Z case reads or overwrites its existing row, and only a new key appends one.
 */
#include "model/fields/memory_value_grid.h"

#include <algorithm>

#include "xmlsig/core/text.h"

namespace mdfe::model {

MemoryValueGrid::MemoryValueGrid(std::initializer_list<Row> rows) {
  // Keys of one grid are distinct: a repeated key sets the earlier row.
  for (const auto& [key, value] : rows) SetValue(key, value);
}

std::vector<MemoryValueGrid::Row>::const_iterator MemoryValueGrid::Find(
    std::u16string_view key) const {
  return std::find_if(rows_.begin(), rows_.end(),
                      [key](const Row& row) { return sv::SameTextAscii(row.first, key); });
}

std::u16string MemoryValueGrid::Value(std::u16string_view key) const {
  const auto it = Find(key);
  return it == rows_.end() ? std::u16string() : it->second;
}

void MemoryValueGrid::SetValue(std::u16string_view key, std::u16string_view value) {
  const auto it = Find(key);
  if (it == rows_.end()) {
    rows_.emplace_back(std::u16string(key), std::u16string(value));
  } else {
    // Find hands back a const iterator, so its offset indexes the row to change; the row keeps the
    // key it was first given.
    rows_[static_cast<std::size_t>(it - rows_.begin())].second.assign(value);
  }
}

}  // namespace mdfe::model
