/*
 * Gives each grid cell a value from a numbering rule rather than from the program's tables. An
 * optional first pass adds empty cells for keys that rows add to their grid. The main pass numbers
 * every row of the chosen grids in order and writes the rule's value, by key or by position. For
 * the two short rules, a last pass over the tables gives date, date-time and added cells values of
 * their own. One counter, n, runs through all the passes, so each value depends on the cell's
 * place in the window's order.
 */
#include "editor/template/testsupport/every_cell.h"

#include "xmlsig/core/text.h"

namespace mdfe::editor::testsupport {

namespace {

// Reverses the digits so that neighbouring numbers differ in their first characters: 101 stays
// "101", while 102 becomes "201".
std::string Backwards(std::string digits) { return std::string(digits.rbegin(), digits.rend()); }

// The kind of row that binds the cell, in any of the tables.
RowKind KindOfCell(const std::vector<const FieldTableView*>& tables, const std::string& grid,
                   const std::u16string& key) {
  // The first row, table by table, that binds this grid and a key matched by sv::SameTextAscii
  // decides the kind; with no match the cell counts as RowKind::Cell and gets the long text.
  for (const FieldTableView* table : tables)
    for (std::size_t i = 0; i < table->RowCount(); ++i) {
      const FieldRowInfo& row = table->Info(i);
      if (row.BindsCell() && row.grid == grid && sv::SameTextAscii(row.key, key)) return row.kind;
    }
  return RowKind::Cell;
}

// For n = 2, 102 reversed is "201", which gives " 201 Çã & <é> \"'2 ".
std::u16string ShortWithMarkup(std::size_t n) {
  return sv::Utf8ToU16(" " + Backwards(std::to_string(100 + n)) + " Çã & <é> \"'" + std::to_string(n) + " ");
}

// The leading 1 of 1000 + n is dropped to leave three digits before reversing: n = 12 gives "012",
// reversed to "210", then "Çã-é:&<x>\"'.12" between blanks.
std::u16string ShortWithMarkupText(std::size_t n) {
  return u" " + sv::Utf8ToU16(Backwards(std::to_string(1000 + n).substr(1))) + u"Çã-é:&<x>\"'." +
         sv::Utf8ToU16(std::to_string(n)) + u" ";
}

// Day and month wrap, so every n gives a valid date: n = 30 gives "3/7/2017".
std::string Day(std::size_t n) { return std::to_string(1 + n % 28) + "/" + std::to_string(1 + n % 12) + "/2017"; }

// Hour, minute and second each stay in range: n = 30 gives "3/7/2017 6:30:30".
std::string DayAndTime(std::size_t n) {
  return Day(n) + " " + std::to_string(n % 24) + ":" + std::to_string(n % 60) + ":" + std::to_string((7 * n) % 60);
}

// Date and date-time cells get a date that their conversion can take; other kinds grow by whole
// chunks until they reach `length`, so the result can pass the length by up to one chunk.
std::u16string LongByKind(std::size_t n, RowKind kind, std::size_t length) {
  if (kind == RowKind::Date) return sv::Utf8ToU16(Day(n));
  if (kind == RowKind::DateTime) return sv::Utf8ToU16(DayAndTime(n));
  std::u16string value =
      u"  " + sv::Utf8ToU16(Backwards(std::to_string(1000 + n).substr(1))) + u"Çã-é:x." + sv::Utf8ToU16(std::to_string(n));
  while (value.size() < length) value += u" Ab" + sv::Utf8ToU16(std::to_string(value.size() % 97)) + u".çÕ;";
  return value;
}

std::u16string Long(std::size_t n) {
  const std::u16string number = sv::Utf8ToU16(std::to_string(n));
  std::u16string value = u" " + number;
  for (int i = 0; i < 12; ++i) value += u"Çã:é(x)-1.2/3ñ" + number;
  return value + u" ";
}

}  // namespace

void FillEveryCell(EditorForm& form, CellValues values, const std::vector<const FieldTableView*>& tables,
                   const std::vector<std::string>& grids) {
  // For the long rules, keys that a row adds to its grid but the grid lacks are added empty first,
  // so the main pass numbers and fills them too.
  if (values == CellValues::LongByKind || values == CellValues::VeryLongByKind)
    for (const FieldTableView* table : tables)
      for (std::size_t i = 0; i < table->RowCount(); ++i)
        if (const FieldRowInfo& row = table->Info(i); row.addsItsKey && !form.GridByName(row.grid).HasKey(row.key))
          form.GridByName(row.grid).SetValue(row.key, u"");

  // When no grids are named, every grid of the form is filled, in the form's order.
  std::vector<std::string> names = grids;
  if (names.empty())
    for (const ValueListGrid& grid : form.Grids()) names.push_back(grid.Name());

  // n counts cells from 1 across all grids and keeps counting in the last pass, so no two
  // generated values share a number.
  std::size_t n = 0;
  for (const std::string& name : names) {
    ValueListGrid& grid = form.GridByName(name);
    for (std::size_t row = 0; row < grid.RowCount(); ++row) {
      ++n;
      // By key, as a user's typing reaches a cell: of two rows whose keys
      // differ only in case, the first takes both values.
      const std::u16string key = grid.Rows()[row].key;
      switch (values) {
        case CellValues::ShortWithMarkup: grid.SetValue(key, ShortWithMarkup(n)); break;
        case CellValues::ShortWithMarkupByKind: grid.SetValue(key, ShortWithMarkupText(n)); break;
        case CellValues::LongByKind: grid.SetValue(key, LongByKind(n, KindOfCell(tables, name, key), 300)); break;
        case CellValues::VeryLongByKind: grid.SetValue(key, LongByKind(n, KindOfCell(tables, name, key), 5100)); break;
        // Long writes by position, so two rows whose keys differ only in case still get distinct
        // values.
        case CellValues::Long: grid.SetValueAt(row, Long(n)); break;
      }
    }
  }

  // Only the short rules set kinds afterwards; the long rules already chose by kind in the main
  // pass.
  if (values != CellValues::ShortWithMarkup && values != CellValues::ShortWithMarkupByKind) return;
  for (const FieldTableView* table : tables)
    for (std::size_t i = 0; i < table->RowCount(); ++i) {
      const FieldRowInfo& row = table->Info(i);
      if (!row.BindsCell()) continue;
      ValueListGrid& grid = form.GridByName(row.grid);
      if (values == CellValues::ShortWithMarkup) {
        // ShortWithMarkup changes only date-time cells, to a fixed February 2013 time with the day
        // taken from the counter.
        if (row.kind == RowKind::DateTime)
          grid.SetValue(row.key, sv::Utf8ToU16(std::to_string(1 + ++n % 28) + "/2/2013 18:05"));
      } else if (row.kind == RowKind::DateTime) {
        grid.SetValue(row.key, sv::Utf8ToU16(DayAndTime(++n)));
      } else if (row.kind == RowKind::Date) {
        grid.SetValue(row.key, sv::Utf8ToU16(Day(++n)));
      } else if (!grid.HasKey(row.key)) {
        // A key that a row adds and the grid lacked gets a value here, since the main pass never
        // saw it.
        grid.SetValue(row.key, ShortWithMarkupText(++n));
      }
    }
}

}  // namespace mdfe::editor::testsupport
