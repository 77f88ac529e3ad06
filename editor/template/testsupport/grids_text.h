// The grids of a form as text, one "grid key=value" line a cell: what a
// golden file of the grids holds.
#pragma once

#include <string>
#include <vector>

#include "editor/template/editor_form.h"

namespace mdfe::editor::testsupport {

// Every cell of the form, in the window's order.
std::string GridsText(const EditorForm& form);
// Every cell of the grids named, in that order.
std::string GridsText(const EditorForm& form, const std::vector<std::string>& grids);
// The names of the grids of a top-level page (1 is the first after
// "Informações"), nested pages included, in window order.
std::vector<std::string> GridsOfPage(const EditorForm& form, int page);
// Whether every cell of the grids named holds "0", as "Limpar Campos" leaves them.
bool AllCellsZero(const EditorForm& form, const std::vector<std::string>& grids);

}  // namespace mdfe::editor::testsupport
