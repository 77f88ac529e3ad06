#include "editor/template/field_table.h"

#include "editor/template/cell_dates.h"
#include "model/fields/cell_check.h"

namespace mdfe::editor {

std::optional<std::u16string> CellForDocument(ValueListGrid& grid, const FieldRowInfo& row) {
  switch (row.kind) {
    case RowKind::Cell:
      if (row.check.IsAsTyped()) return grid.Value(row.key);
      if (!model::fncValidaCampo(grid, row.key, row.check.kind, row.check.atMost)) return std::nullopt;
      return grid.Value(row.key);
    case RowKind::DateTime:
    case RowKind::Date: {
      const std::u16string cell = grid.Value(row.key);
      if (cell.empty()) return std::nullopt;
      return row.kind == RowKind::DateTime ? DateTimeForDocument(cell) : DateForDocument(cell);
    }
    default:
      return std::nullopt;
  }
}

bool FillsCell(ValueListGrid& grid, const FieldRowInfo& row) {
  if (row.read.mode != ReadBack::IfCheckPasses) return row.read.mode == ReadBack::Yes;
  const CellCheck& check = row.read.check;
  if (check.IsAsTyped()) return !grid.Value(row.key).empty();
  return model::fncValidaCampo(grid, row.key, check.kind, check.atMost);
}

std::string DescribeRow(std::size_t index, const FieldRowInfo& row) {
  std::string text = "row " + std::to_string(index + 1);
  if (row.BindsCell()) text += " (" + row.grid + " " + sv::U16ToUtf8(row.key) + ")";
  return text;
}

std::u16string StructureMarker(std::size_t index) { return sv::Utf8ToU16(std::to_string(700001 + index)); }

bool HoldsMarker(const std::string& xml, const std::u16string& marker) {
  const std::string m = sv::U16ToUtf8(marker);
  return xml.find(">" + m + "<") != std::string::npos || xml.find("\"" + m + "\"") != std::string::npos;
}

}  // namespace mdfe::editor
