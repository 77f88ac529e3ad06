/*
 * Checks a form's field tables against the form's grids and returns every problem found as one
 * line of text. FieldTableProblems first walks each row of each table: it asks the form whether
 * each named grid and key exist, catches a cell bound twice within one table, and gathers every
 * bound or deliberately unbound cell into one case-folded set. Any grid row missing from that set
 * is then reported. Last, each table adds its optional-row problems and its own StructureProblems,
 * so problems always come out in that order.
 */
#include "editor/template/field_table_check.h"

#include <set>
#include <stdexcept>
#include <utility>

#include "xmlsig/core/text.h"

namespace mdfe::editor {

namespace {

// Keys match without regard to case, as the grids match them.
std::pair<std::string, std::u16string> CellKey(const std::string& grid, const std::u16string& key) {
  // Only ASCII a to z are folded to upper case, and the grid name is left as it is, so u"abç" in
  // grid "G" gives {"G", u"ABç"}.
  std::u16string folded = key;
  for (char16_t& c : folded)
    if (c >= u'a' && c <= u'z') c = static_cast<char16_t>(c - u'a' + u'A');
  return {grid, folded};
}

// Builds the "grid key" label for messages from the unfolded key, so a message shows the key as
// the row spells it.
std::string Cell(const std::string& grid, const std::u16string& key) { return grid + " " + sv::U16ToUtf8(key); }

// An optional row must have cell rows reaching into its element, and all
// of them right after it: a row standing apart would be written when the
// element is left out.
std::vector<std::string> OptionalRowProblems(const FieldTableView& table) {
  std::vector<std::string> problems;
  for (std::size_t i = 0; i < table.RowCount(); ++i) {
    const FieldRowInfo& row = table.Info(i);
    if (!row.IsOptional()) continue;
    // Rows i+1 up to end are the run that belongs to the optional row, and only that run is
    // searched for a cell row.
    const std::size_t end = OptionalEnd(table, i);
    bool cells = false;
    // Once a cell row is found the flag stays true; the loop still runs to the end of the run.
    for (std::size_t j = i + 1; j < end; ++j) cells = cells || table.Info(j).BindsCell();
    if (!cells) problems.push_back(DescribeRow(i, row) + " is optional, but no cell row reaches into its element");
    // The search for rows standing apart starts at end, so it only looks at rows after the run.
    for (std::size_t j = end; j < table.RowCount(); ++j)
      if (Within(table.Info(j).path, row.path))
        problems.push_back(DescribeRow(j, table.Info(j)) + " reaches into the optional element of " + DescribeRow(i, row) +
                           " but stands apart from its rows");
  }
  return problems;
}

}  // namespace

std::vector<std::string> FieldTableProblems(const EditorForm& form, const std::vector<const FieldTableView*>& tables) {
  std::vector<std::string> problems;
  std::set<std::pair<std::string, std::u16string>> used;

  // The added flag turns the check around. A missing key is a problem unless the row adds it, and
  // a present key is a problem if the row claims to add it. A grid the form lacks is caught
  // through the out_of_range that GridByName throws.
  auto known = [&](const std::string& grid, const std::u16string& key, const std::string& who, bool added = false) {
    try {
      const bool has = form.GridByName(grid).HasKey(key);
      if (!has && !added) problems.push_back(who + " names a key its grid lacks");
      if (has && added) problems.push_back(who + " is marked AddsItsKey but its grid has the key");
    } catch (const std::out_of_range&) {
      problems.push_back(who + " names a grid the form lacks");
    }
  };

  for (const FieldTableView* table : tables) {
    // The bound set is made fresh for each table, so two tables may bind the same cell; used spans
    // all tables.
    std::set<std::pair<std::string, std::u16string>> bound;
    for (std::size_t i = 0; i < table->RowCount(); ++i) {
      const FieldRowInfo& row = table->Info(i);
      if (row.BindsCell()) {
        known(row.grid, row.key, DescribeRow(i, row), row.addsItsKey);
        // The insert fails on a repeat of the folded key, so "Key" and "KEY" in one grid count as
        // the same cell.
        if (!bound.insert(CellKey(row.grid, row.key)).second)
          problems.push_back(DescribeRow(i, row) + " binds a cell an earlier row binds");
        used.insert(CellKey(row.grid, row.key));
      }
      // A step's cells must be there; a cell it fills is still read back by
      // no row unless a cell row binds it.
      for (const CellName& cell : row.cells)
        known(cell.grid, cell.key, DescribeRow(i, row) + " cell " + Cell(cell.grid, cell.key));
    }
    // Deliberately unbound cells count as used but take no part in the duplicate check.
    for (const CellName& cell : table->UnboundOnPurpose()) {
      known(cell.grid, cell.key, "unbound cell " + Cell(cell.grid, cell.key));
      used.insert(CellKey(cell.grid, cell.key));
    }
  }

  // Runs only after every table is gathered, because a cell bound in any table satisfies every
  // grid row.
  for (const ValueListGrid& grid : form.Grids())
    for (const GridRow& row : grid.Rows())
      if (!used.contains(CellKey(grid.Name(), row.key)))
        problems.push_back("cell " + Cell(grid.Name(), row.key) +
                           " is shown but neither written nor read, and not left unbound on purpose");

  for (const FieldTableView* table : tables) {
    const std::vector<std::string> optional = OptionalRowProblems(*table);
    problems.insert(problems.end(), optional.begin(), optional.end());
    const std::vector<std::string> structure = table->StructureProblems();
    problems.insert(problems.end(), structure.begin(), structure.end());
  }
  return problems;
}

}  // namespace mdfe::editor
