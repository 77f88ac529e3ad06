// The MDF-e editor's field table: sound by the kit's property check, and
// exact on a document whose every cell holds a value of its own. The values
// do not come from the table: a row that writes the wrong element, a missing
// row, a wrong kind or limit, or a row reading the wrong element changes the
// golden document or the grids "Abrir" fills.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "editor/orquelin/tests/orquelin_test_support.h"
#include "editor/orquelin/tform1.h"
#include "editor/selvarin/selvarin_link.h"
#include "editor/template/field_table_check.h"
#include "editor/template/testing/scripted_form_port.h"
#include "testsupport/files.h"
#include "xmlsig/core/text.h"

namespace mdfe::editor::orquelin {
namespace {

namespace fs = std::filesystem;

TEST(OrquelinTable, PassesThePropertyCheck) {
  testing::TemporaryHome home;
  TForm1 form(SelvarinKeyFunctions());
  EXPECT_EQ(FieldTableProblems(form, {&form.Table()}), std::vector<std::string>{});
}

TEST(OrquelinTable, HoldsTheStepsOfNew) {
  testing::TemporaryHome home;
  TForm1 form(SelvarinKeyFunctions());
  EXPECT_EQ(form.Table().RowCount(), 148u);
}

// The value of the cell with number `n` (in the form's order of cells): it
// starts with a blank the check trims, then digits whose first ones differ
// from the neighbours' (n's digits reversed), letters with accents, signs
// and more digits, and it is longer than any limit, so that kind and limit
// both show in what is left. Date cells get a date and time of their own.
std::u16string DistinctValue(std::size_t n, const std::u16string& key) {
  if (key == u"DhEmi" || key == u"DhIniViagem")
    return sv::Utf8ToU16(std::to_string(1 + n % 28) + "/" + std::to_string(1 + n % 12) + "/2017 " +
                         std::to_string(n % 24) + ":" + std::to_string(n % 60) + ":" + std::to_string((7 * n) % 60));
  std::string digits = std::to_string(1000 + n).substr(1);
  digits = std::string(digits.rbegin(), digits.rend());
  std::u16string value = u"  " + sv::Utf8ToU16(digits) + u"Çã-é:x." + sv::Utf8ToU16(std::to_string(n));
  while (value.size() < 5100) value += u" Ab" + sv::Utf8ToU16(std::to_string(value.size() % 97)) + u".çÕ;";
  return value;
}

std::string Grids(const EditorForm& form) {
  std::string text;
  for (const ValueListGrid& grid : form.Grids())
    for (const GridRow& row : grid.Rows()) text += grid.Name() + " " + sv::U16ToUtf8(row.key) + "=" + sv::U16ToUtf8(row.value) + "\n";
  return text;
}

fs::path DataFolder() { return fs::path(std::getenv("MDFE_SOURCE_DIR")) / "editor/orquelin/tests/data"; }

// Compares with the golden file; a difference leaves the actual bytes beside
// the test program for review.
void ExpectGolden(const std::string& actual, const char* name) {
  const std::string golden = mdfe::testsupport::ReadFile(DataFolder() / name);
  if (actual == golden) return;
  const fs::path written = fs::read_symlink("/proc/self/exe").parent_path() / (std::string("actual-") + name);
  mdfe::testsupport::WriteFile(written, actual);
  ADD_FAILURE() << name << " differs; the actual text is in " << written;
}

TEST(OrquelinTable, EveryCellDistinctBuildsAndOpensTheGoldenDocument) {
  testing::TemporaryHome home;
  platform::ScopedClock clock(std::make_shared<platform::FixedClock>(testing::TestNow()));
  editor::testing::ScriptedFormPort port;
  TForm1 form(SelvarinKeyFunctions());
  form.AttachPort(&port);
  // The NF-e's IndReentrega, a key its grid lacks, holds a value too.
  form.GridByName("ValueListEditor15").SetValue(u"IndReentrega", u"");
  std::size_t n = 0;
  for (const ValueListGrid& grid : form.Grids())
    for (const GridRow& row : grid.Rows())
      form.GridByName(grid.Name()).SetValue(row.key, DistinctValue(++n, row.key));

  form.Click("Button10");
  ASSERT_TRUE(form.DocMDFe()) << form.LogLines().back();
  const fs::path saved = home.Path() / "distinto-MDFe.xml";
  port.AnswerSave(saved);
  form.Click("Button11");
  ExpectGolden(mdfe::testsupport::ReadFile(saved), "every-cell-distinct-MDFe.xml");

  form.Click("Button14");  // every cell "0": what "Abrir" does not fill shows it
  port.AnswerOpen(saved);
  form.Click("Button12");
  ASSERT_TRUE(form.LogLines().back().ends_with("carregado com sucesso!")) << form.LogLines().back();
  ExpectGolden(Grids(form), "every-cell-distinct-grids.txt");
}

}  // namespace
}  // namespace mdfe::editor::orquelin
