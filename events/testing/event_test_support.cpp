/*
 * Implements the helpers that the event builders' tests share. These cover the temporary home, the
 * fixed instant and its log lines, and a text dump of the grids. They also fill every cell with a
 * distinct value, check one edited cell through build and save, compare output with golden files,
 * and validate against a schema. The distinct filler consults the field tables only to find date
 * cells.
 */
#include "events/testing/event_test_support.h"

#include <algorithm>
#include <sstream>

#include "editor/template/testing/scripted_form_port.h"
#include "testsupport/files.h"
#include "testsupport/peers.h"
#include "xmlsig/core/text.h"
#include "xmlsig/xml/dom_document.h"
#include "xmlsig/xml/dom_walk.h"

namespace mdfe::editor::events::testing {

namespace fs = std::filesystem;

// folder_ is declared first, so HOME names an existing folder. Destruction runs in reverse,
// restoring HOME before the folder is removed.
TemporaryHome::TemporaryHome() : home_("HOME", folder_.Path().string()) {}

// Must agree with kNow, "14/12/2026 15:30:45", which every expected log line starts with.
sv::TDateTime TestNow() { return sv::TDateTime::Encode(2026, 12, 14, 15, 30, 45); }

// The fields come in the order TitleLines declares them: built, buildFailed, loaded, loadFailed.
TitleLines LinesOf(const std::string& title) {
  const std::string now = kNow;
  return {now + " - " + title + " Gerado com Sucesso! Clique em \"Salvar\" para gerar o arquivo XML referente ao " +
              title + " criado",
          now + " - Erro ao tentar gerar " + title + "!",
          now + " - Arquivo de " + title + " carregado com sucesso!",
          now + " - Erro ao tentar carregar arquivo de " + title +
              "! Selecione a opção \"Validar\" para mais informações"};
}

// One line per row, grids and rows in the form's order, for example "ValueListEditor2
// CPF=12345678909".
std::string GridsText(const EditorForm& form) {
  std::string text;
  for (const ValueListGrid& grid : form.Grids())
    for (const GridRow& row : grid.Rows())
      text += grid.Name() + " " + sv::U16ToUtf8(row.key) + "=" + sv::U16ToUtf8(row.value) + "\n";
  return text;
}

namespace {

// The kind of row that binds the cell, in any of the tables.
RowKind KindOfCell(const std::vector<const FieldTableView*>& tables, const std::string& grid,
                   const std::u16string& key) {
  // The first binding row across the tables wins. Grid names compare exactly, while keys compare
  // ignoring ASCII case.
  for (const FieldTableView* table : tables)
    for (std::size_t i = 0; i < table->RowCount(); ++i) {
      const FieldRowInfo& row = table->Info(i);
      if (row.BindsCell() && row.grid == grid && sv::SameTextAscii(row.key, key)) return row.kind;
    }
  // A cell that no table binds gets the long text value.
  return RowKind::Cell;
}

// For n=13 the day is 1+13%28=14 and the month is 1+13%12=2, giving "14/2/2017". DateTime appends
// "13:13:31", where the seconds are 7*13=91, and 91%60=31.
std::u16string DistinctValue(std::size_t n, RowKind kind) {
  const std::string day = std::to_string(1 + n % 28) + "/" + std::to_string(1 + n % 12) + "/2017";
  if (kind == RowKind::Date) return sv::Utf8ToU16(day);
  if (kind == RowKind::DateTime)
    return sv::Utf8ToU16(day + " " + std::to_string(n % 24) + ":" + std::to_string(n % 60) + ":" +
                         std::to_string((7 * n) % 60));
  // Adding 1000 keeps three digits below 1000: n=12 gives "012", reversed to "210", while n=13
  // gives "310", so neighbours differ in their first digit.
  std::string digits = std::to_string(1000 + n).substr(1);
  digits = std::string(digits.rbegin(), digits.rend());
  // Two leading blanks, then digits, accents, signs and n again. Padding then runs past 300 UTF-16
  // units, so any cut limit shows in the result.
  std::u16string value = u"  " + sv::Utf8ToU16(digits) + u"Çã-é:x." + sv::Utf8ToU16(std::to_string(n));
  while (value.size() < 300) value += u" Ab" + sv::Utf8ToU16(std::to_string(value.size() % 97)) + u".çÕ;";
  return value;
}

}  // namespace

// n counts cells across all grids starting at 1, so no two cells of the form share a value.
void FillEveryCellDistinct(EditorForm& form, const std::vector<const FieldTableView*>& tables) {
  std::size_t n = 0;
  for (const ValueListGrid& grid : form.Grids())
    for (const GridRow& row : grid.Rows())
      form.GridByName(grid.Name()).SetValue(row.key, DistinctValue(++n, KindOfCell(tables, grid.Name(), row.key)));
}

void PrintTo(const EditedCell& cell, std::ostream* os) { *os << cell.name; }

// The case's name becomes the test name, so names within one instantiation must differ and use
// only characters gtest allows.
std::string NameOf(const ::testing::TestParamInfo<EditedCell>& info) { return info.param.name; }

void ExpectEditedCell(EditorForm& form, const EditedCell& cell, const std::string& title) {
  // The saved document goes to a throwaway folder that is removed when this function returns.
  mdfe::testsupport::TempFolder folder("events-cell-");
  editor::testing::ScriptedFormPort port;
  // The port answers the save dialog. It is detached before the checks, so the form keeps no
  // pointer to this local.
  form.AttachPort(&port);
  form.GridByName(cell.grid).SetValue(cell.key, sv::Utf8ToU16(cell.typed));
  form.Click("Button10");
  port.AnswerSave(folder.Path() / "celula.xml");
  form.Click("Button11");
  form.AttachPort(nullptr);
  // Saving logs after building, so the build line is second from last.
  ASSERT_GE(form.LogLines().size(), 2u);
  EXPECT_EQ(form.LogLines()[form.LogLines().size() - 2], LinesOf(title).built);
  EXPECT_EQ(sv::U16ToUtf8(form.GridByName(cell.grid).Value(cell.key)), cell.cellAfter);
  const std::vector<std::string> outline = ElementOutline(mdfe::testsupport::ReadFile(folder.Path() / "celula.xml"));
  std::string text;
  for (const std::string& line : outline) text += line + "\n";
  // The holds value must match one whole line. Lacks rejects any line that starts with it,
  // whatever value follows.
  if (!cell.holds.empty()) {
    EXPECT_NE(std::find(outline.begin(), outline.end(), cell.holds), outline.end()) << text;
  }
  if (!cell.lacks.empty()) {
    for (const std::string& line : outline) EXPECT_FALSE(line.starts_with(cell.lacks)) << text;
  }
}

// Resolved from the source tree, not the build folder, so golden files are read in place.
fs::path DataFolder(const std::string& program) {
  return mdfe::testsupport::SourceFolder() / "events" / program / "tests" / "data";
}

::testing::AssertionResult MatchesGolden(const std::string& actual, const std::string& program,
                                         const std::string& name) {
  const std::string golden = mdfe::testsupport::ReadFile(DataFolder(program) / name);
  if (actual == golden) return ::testing::AssertionSuccess();
  // The actual text is written beside the running executable, found through /proc/self/exe, so it
  // can be compared with the golden file by hand.
  const fs::path written = fs::read_symlink("/proc/self/exe").parent_path() / ("actual-" + program + "-" + name);
  mdfe::testsupport::WriteFile(written, actual);
  return ::testing::AssertionFailure() << program << "/" << name << " differs; the actual text is in " << written;
}

std::vector<std::string> SchemaErrors(const std::string& bytes, const std::string& schema) {
  mdfe::testsupport::TempFolder folder("events-schema-");
  const fs::path file = folder.Path() / "documento.xml";
  mdfe::testsupport::WriteFile(file, bytes);
  const auto result = mdfe::testsupport::ValidateAgainstSchema(file, mdfe::testsupport::OfficialSchema(schema));
  std::vector<std::string> errors;
  std::istringstream lines(result.errors);
  // Only lines mentioning "validity error" are kept, with the temporary file's path stripped from
  // their start.
  for (std::string line; std::getline(lines, line);) {
    if (line.find("validity error") == std::string::npos) continue;
    if (line.starts_with(file.string())) line.erase(0, file.string().size());
    errors.push_back(line);
  }
  // A failed run that reports no validity line still returns one entry, so a failure never yields
  // an empty list.
  if (!result.Succeeded() && errors.empty()) errors.push_back(result.Describe());
  return errors;
}

}  // namespace mdfe::editor::events::testing
