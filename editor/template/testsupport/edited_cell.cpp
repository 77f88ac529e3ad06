/*
 * Drives one form through a typed cell, a build and a save, then checks the results against an
 * EditedCell. A scripted port is attached so that Button11's save dialog returns a path in a
 * temporary folder. The log lines the build adds after its success line become notes, cut from " -
 * " on. The port is detached before any check. The form's grid then supplies the cell's text, and
 * the saved file supplies the element outline that holds and lacks are checked against.
 */
#include "editor/template/testsupport/edited_cell.h"

#include <algorithm>
#include <vector>

#include "editor/template/testsupport/scripted_form_port.h"
#include "testsupport/files.h"
#include "testsupport/temp_folder.h"
#include "xmlsig/testsupport/xml_test_helpers.h"

namespace mdfe::editor::testsupport {

void PrintTo(const EditedCell& cell, std::ostream* os) { *os << cell.name; }

std::string NameOf(const ::testing::TestParamInfo<EditedCell>& info) { return info.param.name; }

void ExpectEditedCell(EditorForm& form, const EditedCell& cell) {
  mdfe::testsupport::TempFolder folder("program-cell-");
  ScriptedFormPort port;
  form.AttachPort(&port);
  form.GridByName(cell.grid).SetValue(cell.key, sv::Utf8ToU16(cell.typed));
  // Counting the lines first makes log[before] the build's success line and lets notes start at
  // before + 1.
  const std::size_t before = form.LogLines().size();
  form.Click("Button10");
  std::vector<std::string> notes;
  // The bound is read before Button11 is clicked, so the save's own log line is never taken as a
  // note; cutting at " - " drops the date and time.
  for (std::size_t i = before + 1; i < form.LogLines().size(); ++i)
    notes.push_back(form.LogLines()[i].substr(form.LogLines()[i].find(" - ")));
  port.AnswerSave(folder.Path() / "celula.xml");
  form.Click("Button11");
  // Detaching comes before the ASSERT, which can return early, so the form never keeps a pointer
  // to this function's local port.
  form.AttachPort(nullptr);
  ASSERT_GT(form.LogLines().size(), before);
  EXPECT_EQ(form.LogLines()[before], LinesOf(form.TituloDocumento()).built);
  EXPECT_EQ(notes, cell.note.empty() ? std::vector<std::string>{} : std::vector<std::string>{cell.note});
  EXPECT_EQ(sv::U16ToUtf8(form.GridByName(cell.grid).Value(cell.key)), cell.cellAfter);
  const std::vector<std::string> outline =
      sv::test::ElementOutline(mdfe::testsupport::ReadFile(folder.Path() / "celula.xml"));
  std::string text;
  for (const std::string& line : outline) text += line + "\n";
  // holds must match a whole outline line, while lacks only needs to be a prefix, so "1 xJust="
  // rules out xJust at depth 1 whatever its value.
  if (!cell.holds.empty()) {
    EXPECT_NE(std::find(outline.begin(), outline.end(), cell.holds), outline.end()) << text;
  }
  if (!cell.lacks.empty()) {
    for (const std::string& line : outline) EXPECT_FALSE(line.starts_with(cell.lacks)) << text;
  }
}

}  // namespace mdfe::editor::testsupport
