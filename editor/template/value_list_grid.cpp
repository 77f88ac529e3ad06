/*
 * Keeps the rows in a vector that is searched in order by key, ignoring ASCII case. Every write
 * goes through SetValue or SetValueAt, and each write that changes something is reported to the
 * single registered handler.
 */
#include "editor/template/value_list_grid.h"

#include <utility>

#include "xmlsig/core/text.h"

namespace mdfe::editor {

// No handler can be registered yet, so building the grid notifies nobody.
ValueListGrid::ValueListGrid(std::string name, std::vector<GridRow> rows) : name_(std::move(name)) {
  // A key given twice sets the earlier row, so the keys stay distinct.
  for (GridRow& row : rows) SetValue(row.key, row.value);
}

// Linear scan that answers rows_.size() as the not-found mark. For example, "cnpj" finds a row
// keyed "CNPJ".
std::size_t ValueListGrid::Find(std::u16string_view key) const {
  for (std::size_t i = 0; i < rows_.size(); ++i)
    if (sv::SameTextAscii(rows_[i].key, key)) return i;
  return rows_.size();
}

bool ValueListGrid::HasKey(std::u16string_view key) const { return Find(key) < rows_.size(); }

std::u16string ValueListGrid::Value(std::u16string_view key) const {
  const std::size_t i = Find(key);
  return i < rows_.size() ? rows_[i].value : std::u16string();
}

// An existing key goes through SetValueAt, which skips unchanged values. A new key is appended and
// reported as kAllRows because the row count changed.
void ValueListGrid::SetValue(std::u16string_view key, std::u16string_view value) {
  const std::size_t i = Find(key);
  if (i < rows_.size()) {
    SetValueAt(i, value);
    return;
  }
  rows_.push_back(GridRow{std::u16string(key), std::u16string(value)});
  Notify(kAllRows);
}

void ValueListGrid::SetValueAt(std::size_t row, std::u16string_view value) {
  // An out-of-range row or an equal value does nothing, so an edit that changes nothing raises no
  // notification.
  if (row >= rows_.size() || rows_[row].value == value) return;
  rows_[row].value.assign(value);
  Notify(row);
}

void ValueListGrid::Notify(std::size_t row) const {
  if (onChange_) onChange_(*this, row);
}

}  // namespace mdfe::editor
