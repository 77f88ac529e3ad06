/*
 * Holds the untemplated helpers behind the field table's Build and its property check. Whether a
 * cell holds a value comes from running the cell check, either on the form's grid or on a one-cell
 * probe grid. Row spans come from navigator paths for optional rows and from choice numbers for
 * choices. The chosen alternative is the first row, in order, holding a typed value. The
 * Portuguese log and refusal lines name a cell by its key and the shortest page path that tells
 * its grid apart. The markers of the structure check are made and searched for here too.
 */
#include "editor/template/field_table.h"

#include <algorithm>
#include <utility>
#include <vector>

#include "editor/template/cell_dates.h"
#include "model/fields/cell_check.h"
#include "model/fields/memory_value_grid.h"

namespace mdfe::editor {

namespace {

// The cell check of a checked row, run on `grid`, which holds its result afterwards.
bool RunCellCheck(model::ValueGrid& grid, const FieldRowInfo& row) {
  return model::fncValidaCampo(grid, row.key, row.check.kind, row.check.schemaClass, row.check.atMost);
}

// A checked cell is a Cell row whose check kind is not 0; date rows and as-typed rows never run
// the cell check.
bool IsCheckedCell(const FieldRowInfo& row) { return row.kind == RowKind::Cell && !row.check.IsAsTyped(); }

// Every code unit at or below the space counts as blank, so control characters are trimmed as
// well.
std::u16string_view Trimmed(std::u16string_view text) {
  while (!text.empty() && text.front() <= u' ') text.remove_prefix(1);
  while (!text.empty() && text.back() <= u' ') text.remove_suffix(1);
  return text;
}

// "A", "A e B", "A, B e C".
std::string ListOf(const std::vector<std::string>& names) {
  std::string text;
  for (std::size_t i = 0; i < names.size(); ++i) {
    // For {"A","B","C"}, i=1 adds ", " and i=2, the last, adds " e ", giving "A, B e C"; one name
    // gets no separator and an empty list gives "".
    if (i > 0) text += i + 1 == names.size() ? " e " : ", ";
    text += names[i];
  }
  return text;
}

// The captions of the pages that hold each grid, outermost first.
std::vector<std::pair<std::string, std::vector<std::string>>> PagesOfGrids(const EditorDefinition& d) {
  std::vector<std::pair<std::string, std::vector<std::string>>> grids;
  auto search = [&](const std::vector<ControlDef>& controls, const std::vector<std::string>& outer) {
    std::vector<std::pair<int, std::string>> open;  // the pages around the control visited, by depth
    // Pages at the current control's depth or deeper are closed first, so only enclosing pages
    // stay open; a page is pushed after the grid test, so it never encloses itself.
    ForEachControl(controls, [&](const ControlDef& c, int depth) {
      while (!open.empty() && open.back().first >= depth) open.pop_back();
      if (c.kind == ControlKind::Grid) {
        std::vector<std::string> pages = outer;
        for (const auto& [at, caption] : open) pages.push_back(caption);
        grids.emplace_back(c.name, std::move(pages));
      }
      if (c.kind == ControlKind::Page) open.emplace_back(depth, c.caption);
    });
  };
  // Grids among the informações controls get kInformacoesPage as their outermost caption; grids on
  // the pages start with none.
  search(d.informacoes, {kInformacoesPage});
  search(d.pages, {});
  return grids;
}

// Where the grid stands, as few page captions as tell it from every other
// grid's page ("Prop" alone is both vehicles' owner: "VeicReboque / Prop");
// "" for a grid the definition lacks.
std::string PageOfGrid(const EditorDefinition& d, std::string_view grid) {
  const auto grids = PagesOfGrids(d);
  const auto it = std::find_if(grids.begin(), grids.end(), [&](const auto& g) { return g.first == grid; });
  if (it == grids.end() || it->second.empty()) return {};
  const std::vector<std::string>& pages = it->second;
  auto suffix = [](const std::vector<std::string>& path, std::size_t k) {
    return std::vector<std::string>(path.end() - static_cast<std::ptrdiff_t>(std::min(k, path.size())), path.end());
  };
  // k grows while a grid with a different page path ends in the same k captions; suffix caps k at
  // a path's length. With {VeicTracao, Prop} and {VeicReboque, Prop}, k=1 clashes on "Prop", so k
  // becomes 2. Equal paths are not counted, so the grid's own entry never forces k up.
  std::size_t k = 1;
  while (k < pages.size() && std::any_of(grids.begin(), grids.end(), [&](const auto& other) {
           return other.second != pages && suffix(other.second, k) == suffix(pages, k);
         }))
    ++k;
  std::string place;
  for (const std::string& caption : suffix(pages, k)) place += (place.empty() ? "" : " / ") + caption;
  return place;
}

}  // namespace

std::optional<std::u16string> CellForDocument(ValueListGrid& grid, const FieldRowInfo& row) {
  switch (row.kind) {
    case RowKind::Cell:
      // As-typed cells go out verbatim, even when empty, without running the check.
      if (row.check.IsAsTyped()) return grid.Value(row.key);
      // The check leaves its result in the grid; a false answer writes nothing.
      if (!RunCellCheck(grid, row)) return std::nullopt;
      return grid.Value(row.key);
    case RowKind::DateTime:
    case RowKind::Date: {
      const std::u16string cell = grid.Value(row.key);
      // An empty date cell writes nothing; a non-empty one that is no date raises from the
      // conversion.
      if (cell.empty()) return std::nullopt;
      return row.kind == RowKind::DateTime ? DateTimeForDocument(cell) : DateForDocument(cell);
    }
    default:
      return std::nullopt;
  }
}

std::u16string CheckedText(const ValueListGrid& grid, const FieldRowInfo& row) {
  if (!IsCheckedCell(row)) return grid.Value(row.key);
  // The check runs on a one-cell copy, so the form's grid keeps its text.
  model::MemoryValueGrid probe{{row.key, grid.Value(row.key)}};
  RunCellCheck(probe, row);
  return probe.Value(row.key);
}

bool CellHoldsValue(ValueListGrid& grid, const FieldRowInfo& row) {
  // For a checked cell this changes the grid, since the check leaves its result there.
  if (IsCheckedCell(row)) return RunCellCheck(grid, row);
  return !grid.Value(row.key).empty();
}

bool HoldsTypedValue(const ValueListGrid& grid, const FieldRowInfo& row) {
  const std::u16string text = CheckedText(grid, row);
  const std::u16string_view value = Trimmed(text);
  // " 0 " trims to "0" and counts as untyped, while "00" counts as typed.
  return !value.empty() && value != u"0";
}

bool WritesEmptyElement(const ValueListGrid& grid, const FieldRowInfo& row) {
  return row.kind == RowKind::Cell && row.check.IsAsTyped() && grid.Value(row.key).empty();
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
    if (!row.BindsCell()) continue;
    ValueListGrid& grid = form.GridByName(row.grid);
    // Choice rows are only probed through CheckedText, so their grid keeps its text; other rows go
    // through CellHoldsValue, which may leave the checked value in the grid.
    if (row.choice >= 0 ? !CheckedText(grid, row).empty() : CellHoldsValue(grid, row)) return true;
  }
  return false;
}

// The alternatives stand in order, so the first cell that holds a value is
// one of the first alternative that has one.
int ChosenAlternative(const EditorForm& form, const FieldTableView& table, std::size_t begin, std::size_t end) {
  for (std::size_t i = begin; i < end; ++i) {
    const FieldRowInfo& row = table.Info(i);
    if (HoldsTypedValue(form.GridByName(row.grid), row)) return row.alternative;
  }
  return -1;
}

std::optional<std::string> LeftOutAlternativesLine(const EditorForm& form, const FieldTableView& table,
                                                   std::size_t begin, std::size_t end, int chosen) {
  std::vector<std::string> leftOut;
  std::string grid;
  std::vector<std::vector<std::string>> alternatives;
  for (std::size_t i = begin; i < end; ++i) {
    const FieldRowInfo& row = table.Info(i);
    const auto a = static_cast<std::size_t>(row.alternative);
    // Every row here belongs to a choice, so alternative is at least 0; the vector grows so that
    // each index collects its keys.
    if (alternatives.size() <= a) alternatives.resize(a + 1);
    alternatives[a].push_back(sv::U16ToUtf8(row.key));
    if (row.alternative != chosen && HoldsTypedValue(form.GridByName(row.grid), row)) {
      leftOut.push_back(sv::U16ToUtf8(row.key));
      // The page of the first left-out cell's grid stands for all the cells the line names.
      if (grid.empty()) grid = row.grid;
    }
  }
  if (leftOut.empty()) return std::nullopt;
  std::vector<std::string> choices;
  for (const std::vector<std::string>& cells : alternatives) {
    std::string joined;
    // Keys of one alternative are joined with "/", as "CodBanco/CodAgencia".
    for (const std::string& key : cells) joined += (joined.empty() ? "" : "/") + key;
    choices.push_back(joined);
  }
  const std::string page = PageOfGrid(form.Definition(), grid);
  const std::string cells = ListOf(leftOut) + (page.empty() ? "" : " (" + page + ")");
  const bool one = leftOut.size() == 1;
  return std::string(one ? " - O valor digitado em " : " - Os valores digitados em ") + cells +
         (one ? " não foi gravado" : " não foram gravados") + ": o documento leva só um de " + ListOf(choices) + ".";
}

std::string CellPlace(const EditorForm& form, std::string_view grid, std::u16string_view key) {
  const std::string page = PageOfGrid(form.Definition(), grid);
  return sv::U16ToUtf8(key) + (page.empty() ? "" : " (" + page + ")");
}

BuildRefusal RefusedCell(const EditorForm& form, std::string_view grid, std::u16string_view key, std::string_view why) {
  return BuildRefusal("O valor de " + CellPlace(form, grid, key) + " não foi aceito: " + std::string(why) + ".");
}

BuildRefusal RefusedCell(const EditorForm& form, const FieldRowInfo& row, const std::exception& conversion) {
  // Only an integer item converts a checked or typed cell; a date cell's
  // conversion says itself what it wanted.
  const std::string why = row.kind == RowKind::Cell ? NoIntegerReason(conversion) : std::string(conversion.what());
  return RefusedCell(form, row.grid, row.key, why);
}

std::string NoIntegerReason(const std::exception& conversion) {
  return "não é um número inteiro (" + std::string(conversion.what()) + ")";
}

std::string DescribeRow(std::size_t index, const FieldRowInfo& row) {
  std::string text = "row " + std::to_string(index + 1);
  if (row.BindsCell()) text += " (" + row.grid + " " + sv::U16ToUtf8(row.key) + ")";
  return text;
}

// Row 0 gets "700001" and row 1 gets "700002": digits only, distinct per row.
std::u16string StructureMarker(std::size_t index) { return sv::Utf8ToU16(std::to_string(700001 + index)); }

bool HoldsMarker(const std::string& xml, const std::u16string& marker) {
  const std::string m = sv::U16ToUtf8(marker);
  // A marker matches only as the whole text between ">" and "<" or as a whole quoted value, so
  // "700001" is not found inside "7000012".
  return xml.find(">" + m + "<") != std::string::npos || xml.find("\"" + m + "\"") != std::string::npos;
}

}  // namespace mdfe::editor
