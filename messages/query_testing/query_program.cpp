/*
 * Test helpers shared by the query programs. They build expected log lines from the form's
 * document title, find samples and goldens under the source tree, list and fill grids in window
 * order, and validate bytes against a schema through a temporary file. FormFixture drives a form
 * by clicking its buttons while a scripted port answers the file dialogs. Each dialog answer must
 * be queued on the port before the click that opens that dialog.
 */
#include "messages/query_testing/query_program.h"

#include <cstdlib>

#include "testsupport/files.h"
#include "testsupport/peers.h"

namespace mdfe::editor::query_testing {

namespace {

// Depth first: a control's own grid is listed before the grids of its children, so a nested tab's
// grids follow the grids of the page around it.
void CollectGrids(const std::vector<ControlDef>& controls, std::vector<std::string>& names) {
  for (const ControlDef& c : controls) {
    if (c.kind == ControlKind::Grid) names.push_back(c.name);
    CollectGrids(c.children, names);
  }
}

}  // namespace

// The fixture's fixed clock reads this instant, so every log line the form writes starts with
// kNow.
sv::TDateTime TestNow() { return sv::TDateTime::Encode(2026, 12, 14, 15, 30, 45); }

// The title appears twice; with title T the line is kNow, " - T Gerado com Sucesso! ...", and it
// ends "referente ao T criado".
std::string BuiltLine(const EditorForm& form) {
  const std::string& t = form.TituloDocumento();
  return std::string(kNow) + " - " + t + " Gerado com Sucesso! Clique em \"Salvar\" para gerar o arquivo XML referente ao " +
         t + " criado";
}

std::string BuildFailedLine(const EditorForm& form) {
  return std::string(kNow) + " - Erro ao tentar gerar " + form.TituloDocumento() + "!";
}

std::string LoadedLine(const EditorForm& form) {
  return std::string(kNow) + " - Arquivo de " + form.TituloDocumento() + " carregado com sucesso!";
}

std::string LoadFailedLine(const EditorForm& form) {
  return std::string(kNow) + " - Erro ao tentar carregar arquivo de " + form.TituloDocumento() +
         "! Selecione a opção \"Validar\" para mais informações";
}

fs::path SourceFile(const std::string& relative) { return mdfe::testsupport::SourceFolder() / relative; }

fs::path UnitSample(const std::string& unit, const std::string& file) {
  return SourceFile("model/" + unit + "/tests/data/" + file);
}

std::string Bytes(const fs::path& file) { return mdfe::testsupport::ReadFile(file); }

std::vector<std::string> GridsOfPage(const EditorForm& form, int page) {
  std::vector<std::string> names;
  // page is counted from 1 against Definition().pages; page 0 wraps to a huge index, so at()
  // throws for it as for any page past the end.
  CollectGrids(form.Definition().pages.at(static_cast<std::size_t>(page - 1)).children, names);
  return names;
}

// Grids come in the order given and rows in each grid's order; an empty grid list gives "".
std::string GridsText(const EditorForm& form, const std::vector<std::string>& grids) {
  std::string text;
  for (const std::string& name : grids)
    for (const GridRow& row : form.GridByName(name).Rows())
      text += name + " " + sv::U16ToUtf8(row.key) + "=" + sv::U16ToUtf8(row.value) + "\n";
  return text;
}

// For n = 3: " 3", then twelve copies of "Çã:é(x)-1.2/3ñ3" at 15 units each, then " ", which is
// 183 UTF-16 units in all.
std::u16string RuleValue(std::size_t n) {
  const std::u16string number = sv::Utf8ToU16(std::to_string(n));
  std::u16string value = u" " + number;
  for (int i = 0; i < 12; ++i) value += u"Çã:é(x)-1.2/3ñ" + number;
  return value + u" ";
}

// n keeps counting across grids and is incremented before use, so the first cell gets 1 and no two
// cells share a value.
void FillEveryCell(EditorForm& form, const std::vector<std::string>& grids) {
  std::size_t n = 0;
  for (const std::string& name : grids) {
    ValueListGrid& grid = form.GridByName(name);
    for (std::size_t row = 0; row < grid.RowCount(); ++row) grid.SetValueAt(row, RuleValue(++n));
  }
}

// The validator reads a file, so the bytes are first written to pedido.xml in a fresh temporary
// folder.
std::string SchemaComplaints(const std::string& bytes, const std::string& xsd) {
  mdfe::testsupport::TempFolder folder{"query-schema-"};
  const fs::path file = folder.Path() / "pedido.xml";
  mdfe::testsupport::WriteFile(file, bytes);
  const auto verdict = mdfe::testsupport::ValidateAgainstSchema(file, mdfe::testsupport::OfficialSchema(xsd));
  // On failure the errors and the output are joined; "" means only success.
  return verdict.Succeeded() ? std::string() : verdict.errors + verdict.output;
}

// folder_ is declared before home_, so the folder exists when HOME is pointed at it, and it
// outlives home_.
TemporaryHome::TemporaryHome() : home_("HOME", folder_.Path().string()) {}

// Members are built in declaration order: home, clock, port, then the form. The form is therefore
// made with HOME and the fixed clock in place, and it is attached to the port before any click.
FormFixture::FormFixture(const std::function<std::unique_ptr<EditorForm>()>& make) : form_(make()) {
  form_->AttachPort(&port_);
}

std::string FormFixture::Cell(const std::string& grid, const std::u16string& key) const {
  return sv::U16ToUtf8(form_->GridByName(grid).Value(key));
}

void FormFixture::SetCell(const std::string& grid, const std::u16string& key, const std::u16string& value) {
  form_->GridByName(grid).SetValue(key, value);
}

const std::string& FormFixture::LastLog() const {
  // The static empty string keeps the returned reference valid when nothing has been logged.
  static const std::string none;
  return form_->LogLines().empty() ? none : form_->LogLines().back();
}

// Any earlier file is removed first, so a file found afterwards proves that this save wrote it; a
// save that writes nothing returns "".
std::string FormFixture::Save(const std::string& name) {
  const fs::path file = home_.Path() / name;
  // The error_code overload keeps a missing file from throwing.
  std::error_code ignored;
  fs::remove(file, ignored);
  port_.AnswerSave(file);
  form_->Click(kSaveButton);
  return fs::exists(file) ? Bytes(file) : std::string();
}

void FormFixture::OpenRequest(const fs::path& file) {
  port_.AnswerOpen(file);
  form_->Click(kOpenButton);
}

void FormFixture::OpenResponse(const fs::path& file) {
  port_.AnswerOpen(file);
  form_->Click(kOpenResponseButton);
}

// The check uses the first grid of the request page. The ASSERT stops the test when New fails. An
// empty written or absent string, tested by its first character, skips that check.
void ExpectEditedCell(FormFixture& f, const EditedCell& c) {
  const std::string grid = f.RequestGrids().front();
  f.SetCell(grid, c.key, c.typed);
  f.New();
  ASSERT_EQ(f.LastLog(), BuiltLine(f.Form()));
  EXPECT_EQ(f.Cell(grid, c.key), c.cellAfter);
  const std::string request = f.CurrentRequest();
  if (*c.written) {
    EXPECT_NE(request.find(c.written), std::string::npos) << request;
  }
  if (*c.absent) {
    EXPECT_EQ(request.find(c.absent), std::string::npos) << request;
  }
}

fs::path Golden(const QueryProgram& program, const std::string& name) {
  return SourceFile(program.folder + "/tests/data/" + name);
}

}  // namespace mdfe::editor::query_testing
