// Every cell of a form given a value of its own, from a rule and not from the
// program's tables, so that a swapped, missing or mis-checked row changes the
// document the cells build (and a golden file of it shows which). Each rule
// numbers the cells in the window's order; the golden files of a program
// were made with one rule, which its test description names.
#pragma once

#include <string>
#include <vector>

#include "editor/template/editor_form.h"
#include "editor/template/field_table.h"

namespace mdfe::editor::testsupport {

enum class CellValues {
  // " 201 Çã & <é> \"'102 ": a blank, the cell's number plus 100 written
  // backwards, accents and the characters XML escapes, the number, a
  // blank. Then each date and time cell of the tables gets one of its own
  // ("3/2/2013 18:05"). For tables that write every cell as typed.
  ShortWithMarkup,
  // The same shape with the number written backwards in three digits and a
  // date and time or a date for each cell a row converts, and a value for
  // each key a row adds to its grid.
  ShortWithMarkupByKind,
  // Blanks the cell check trims, digits that differ from the neighbours',
  // accented letters, signs, more digits, past 300 characters, so that
  // both the kind and the limit of a checked cell show; a date and time
  // or a date for each cell a row converts. Each key a row adds to its
  // grid is added (empty) before the cells are numbered.
  LongByKind,
  // The same past 5100 characters, for a table whose longest limit is
  // longer than the first rule's values.
  VeryLongByKind,
  // A blank, the number, then twelve runs of accents, signs, letters and
  // digits, a blank; every cell of the grids named, with no regard to kind.
  Long,
};

// Fills the cells by `values`: every grid of the form, or only `grids` when
// some are named. `tables` are the program's, which tell the kinds.
void FillEveryCell(EditorForm& form, CellValues values, const std::vector<const FieldTableView*>& tables,
                   const std::vector<std::string>& grids = {});

}  // namespace mdfe::editor::testsupport
