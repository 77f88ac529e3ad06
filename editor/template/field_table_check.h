// The property check of a program's field tables, for its tests: what makes
// a table wrong without restating it.
//
//   EXPECT_EQ(FieldTableProblems(form, {&form.Table()}), std::vector<std::string>{});
#pragma once

#include <string>
#include <vector>

#include "editor/template/editor_form.h"
#include "editor/template/field_table.h"

namespace mdfe::editor {

// Every problem found, as a line of text; none for sound tables:
//  - a row that names a grid the form lacks, or a key its grid lacks (unless
//    it is marked AddsItsKey, which then must hold);
//  - two rows of a table that bind the same cell;
//  - a grid cell shown but neither written nor read: no cell row of any table
//    binds it (a cell only a program's own step fills counts as unbound) and
//    no table lists it as left unbound on purpose;
//  - an optional row no cell row reaches into, and a row that reaches into
//    an optional row's element but does not stand among the rows right
//    after it;
//  - what each table's StructureProblems finds: two rows that write the same
//    element, a row that cannot be written on a new document (a list item
//    without its NewItem row), a cell row that does not read back what it
//    wrote.
std::vector<std::string> FieldTableProblems(const EditorForm& form, const std::vector<const FieldTableView*>& tables);

}  // namespace mdfe::editor
