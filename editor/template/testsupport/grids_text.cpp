/*
 * Renders grids as UTF-8 "grid key=value" lines, lists the grid names of a page, and checks
 * whether cells all hold "0".
 */
#include "editor/template/testsupport/grids_text.h"

#include <algorithm>

#include "xmlsig/core/text.h"

namespace mdfe::editor::testsupport {

namespace {

// One line per cell; a newline inside a value is written as it is and splits the line.
void Line(std::string& text, const ValueListGrid& grid, const GridRow& row) {
  text += grid.Name() + " " + sv::U16ToUtf8(row.key) + "=" + sv::U16ToUtf8(row.value) + "\n";
}

}  // namespace

std::string GridsText(const EditorForm& form) {
  std::string text;
  for (const ValueListGrid& grid : form.Grids())
    for (const GridRow& row : grid.Rows()) Line(text, grid, row);
  return text;
}

std::string GridsText(const EditorForm& form, const std::vector<std::string>& grids) {
  std::string text;
  for (const std::string& name : grids)
    for (const GridRow& row : form.GridByName(name).Rows()) Line(text, form.GridByName(name), row);
  return text;
}

std::vector<std::string> GridsOfPage(const EditorForm& form, int page) {
  std::vector<std::string> names;
  // Page 1 is element 0; page 0 wraps to a huge index, and it and any page past the end make at()
  // throw std::out_of_range.
  ForEachControl(form.Definition().pages.at(static_cast<std::size_t>(page - 1)).children,
                 [&](const ControlDef& c, int) {
                   if (c.kind == ControlKind::Grid) names.push_back(c.name);
                 });
  return names;
}

bool AllCellsZero(const EditorForm& form, const std::vector<std::string>& grids) {
  // An empty list of grids, or a grid with no rows, counts as all zero.
  return std::all_of(grids.begin(), grids.end(), [&](const std::string& name) {
    const auto& rows = form.GridByName(name).Rows();
    return std::all_of(rows.begin(), rows.end(), [](const GridRow& row) { return row.value == u"0"; });
  });
}

}  // namespace mdfe::editor::testsupport
