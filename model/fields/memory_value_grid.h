// A grid held in memory: rows in insertion order, keys matched ignoring the
// case of the letters A to Z (the grids' keys are plain ASCII names).
#pragma once

#include <cstddef>
#include <initializer_list>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "model/fields/value_grid.h"

namespace mdfe::model {

class MemoryValueGrid final : public ValueGrid {
public:
  using Row = std::pair<std::u16string, std::u16string>;

  MemoryValueGrid() = default;
  MemoryValueGrid(std::initializer_list<Row> rows);

  std::u16string Value(std::u16string_view key) const override;
  void SetValue(std::u16string_view key, std::u16string_view value) override;

  const std::vector<Row>& Rows() const { return rows_; }
  std::size_t Count() const { return rows_.size(); }

private:
  std::vector<Row>::const_iterator Find(std::u16string_view key) const;

  std::vector<Row> rows_;
};

}  // namespace mdfe::model
