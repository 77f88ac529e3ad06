// The editors' name=value grid: ordered rows of a key and a text, keys
// distinct and matched without regard to the case of A to Z. The Qt shell
// shows it; the actions and the field helpers read and write it.
#pragma once

#include <cstddef>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "editor/template/form_definition.h"
#include "model/fields/value_grid.h"

namespace mdfe::editor {

class ValueListGrid final : public model::IValueGrid {
public:
  // Told the row that changed, or kAllRows when rows were added or replaced.
  using ChangeHandler = std::function<void(const ValueListGrid& grid, std::size_t row)>;
  static constexpr std::size_t kAllRows = static_cast<std::size_t>(-1);

  ValueListGrid(std::string name, std::vector<GridRow> rows);

  const std::string& Name() const { return name_; }
  const std::vector<GridRow>& Rows() const { return rows_; }
  std::size_t RowCount() const { return rows_.size(); }

  std::u16string Value(std::u16string_view key) const override;
  void SetValue(std::u16string_view key, std::u16string_view value) override;
  bool HasKey(std::u16string_view key) const;

  // The cell of one row, as the shell edits it.
  void SetValueAt(std::size_t row, std::u16string_view value);

  void OnChange(ChangeHandler handler) { onChange_ = std::move(handler); }

private:
  std::size_t Find(std::u16string_view key) const;  // RowCount() when missing
  void Notify(std::size_t row) const;

  std::string name_;
  std::vector<GridRow> rows_;
  ChangeHandler onChange_;
};

}  // namespace mdfe::editor
