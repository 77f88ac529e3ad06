#include "editor/template/field_table.h"

#include "editor/template/cell_dates.h"
#include "model/fields/cell_check.h"

namespace mdfe::editor {

std::optional<std::u16string> CellForDocument(ValueListGrid& grid, const FieldRowInfo& row) {
  switch (row.kind) {
    case RowKind::Cell:
      if (row.check.IsAsTyped()) return grid.Value(row.key);
      if (!model::fncValidaCampo(grid, row.key, row.check.kind, row.check.schemaClass, row.check.atMost))
        return std::nullopt;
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

bool CellHoldsValue(ValueListGrid& grid, const FieldRowInfo& row) {
  if (row.kind == RowKind::Cell && !row.check.IsAsTyped())
    return model::fncValidaCampo(grid, row.key, row.check.kind, row.check.schemaClass, row.check.atMost);
  return !grid.Value(row.key).empty();
}

std::size_t OptionalEnd(const FieldTableView& table, std::size_t row) {
  const NavigatorPath& outer = table.Info(row).path;
  std::size_t end = row + 1;
  while (end < table.RowCount() && Within(table.Info(end).path, outer)) ++end;
  return end;
}

std::size_t ChoiceEnd(const FieldTableView& table, std::size_t row) {
  const int choice = table.Info(row).choice;
  std::size_t end = row + 1;
  while (end < table.RowCount() && table.Info(end).choice == choice) ++end;
  return end;
}

bool AnyCellHoldsValue(EditorForm& form, const FieldTableView& table, std::size_t begin, std::size_t end) {
  for (std::size_t i = begin; i < end; ++i) {
    const FieldRowInfo& row = table.Info(i);
    if (row.BindsCell() && CellHoldsValue(form.GridByName(row.grid), row)) return true;
  }
  return false;
}

// The alternatives stand in order, so the first cell that holds a value is
// one of the first alternative that has one.
int ChosenAlternative(EditorForm& form, const FieldTableView& table, std::size_t begin, std::size_t end) {
  for (std::size_t i = begin; i < end; ++i) {
    const FieldRowInfo& row = table.Info(i);
    if (CellHoldsValue(form.GridByName(row.grid), row)) return row.alternative;
  }
  return -1;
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
