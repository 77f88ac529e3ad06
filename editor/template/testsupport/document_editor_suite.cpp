// The suite of the document editors, instantiated in each one's tests with
// its ProgramDescription: what they add to the shared document suite. Their
// tables write every cell as typed, and their forms are made with their
// document routines, so that a failing New routine can be put in.
#include <gtest/gtest.h>

#include <filesystem>
#include <regex>
#include <string>
#include <vector>

#include "editor/template/testsupport/program_suites.h"
#include "testsupport/files.h"

namespace mdfe::editor::testsupport {

namespace fs = std::filesystem;
using mdfe::testsupport::ReadFile;

// A table that writes every cell as typed: after "Limpar Campos" every
// element and attribute it writes holds "0", every item of the optional
// lists and groups is written and, of each choice, the first alternative
// (a "0" is no value typed, so no other alternative is said to be left out).
// A date and time cell holding "0" holds no date and time: "1. Novo" fails,
// and says which cell it could not take.
TEST_P(DocumentEditorTest, NewAfterClearWritesZeroIntoEveryElementAndAttribute) {
  bool asTyped = true;
  const FieldRowInfo* dateTime = nullptr;
  const FieldTableView& table = *f_.Tables().front();
  for (std::size_t i = 0; i < table.RowCount(); ++i) {
    const FieldRowInfo& row = table.Info(i);
    if (row.kind == RowKind::Cell && !row.check.IsAsTyped()) asTyped = false;
    if (row.kind == RowKind::DateTime && dateTime == nullptr) dateTime = &row;
  }
  ASSERT_TRUE(asTyped) << "its table checks cells before it writes them";
  EditorForm& form = f_.Form();
  form.ShowPage(0);
  f_.Clear();
  EXPECT_EQ(form.CurrentPage(), form.Definition().clearShowsPage);
  EXPECT_EQ(f_.LogCount(), 0u);
  f_.New();
  if (dateTime != nullptr) {
    const std::string why = std::string(kNow) + " - O valor de " + CellPlace(form, dateTime->grid, dateTime->key) +
                            " não foi aceito: '0' não é uma data e hora válida.";
    EXPECT_EQ(f_.NewLines(), (std::vector<std::string>{f_.Lines().buildFailed, why}));
    return;
  }
  ASSERT_EQ(f_.NewLines(), std::vector<std::string>{f_.Lines().built});
  // The every-cell document, which holds every item, with every text and attribute value made "0".
  std::string zeros = ReadFile(f_.Golden("every-cell.xml"));
  zeros = std::regex_replace(zeros, std::regex("<([A-Za-z]+)/>"), "<$1>0</$1>");
  zeros = std::regex_replace(zeros, std::regex(">[^<]+</"), ">0</");
  zeros = std::regex_replace(zeros, std::regex(" ([A-Za-z]+)=\"[^\"]*\""), " $1=\"0\"");
  zeros = std::regex_replace(zeros, std::regex(" xmlns=\"0\""), " xmlns=\"http://www.portalfiscal.inf.br/mdfe\"");
  zeros = std::regex_replace(zeros, std::regex("<\\?xml version=\"0\" encoding=\"0\"\\?>"),
                             "<?xml version=\"1.0\" encoding=\"UTF-8\"?>");
  EXPECT_EQ(f_.Save("zeros.xml"), zeros);
}

TEST_P(DocumentEditorTest, AFailedNewKeepsThePreviousDocument) {
  const ProgramDescription& p = Program();
  ASSERT_TRUE(p.makeFailingNew) << "the description has no form with a failing New routine";
  bool fail = false;
  std::unique_ptr<EditorForm> form = p.makeFailingNew([&fail] { return fail; });
  form->AttachPort(&f_.Port());
  form->Click("Button10");
  ASSERT_EQ(form->LogLines().front(), f_.Lines().built);
  fail = true;
  form->Click("Button10");
  EXPECT_EQ(form->LogLines().back(), f_.Lines().buildFailed);
  f_.Port().AnswerSave(f_.At("anterior.xml"));
  form->Click("Button11");
  EXPECT_EQ(form->LogLines().back(), f_.SavedLine(f_.At("anterior.xml")));
  EXPECT_EQ(ReadFile(f_.At("anterior.xml")), ReadFile(f_.Golden("default-grids.xml")));

  // A form whose first "1. Novo" fails has no document to save.
  std::unique_ptr<EditorForm> fresh = p.makeFailingNew([] { return true; });
  fresh->AttachPort(&f_.Port());
  fresh->Click("Button10");
  EXPECT_EQ(fresh->LogLines().back(), f_.Lines().buildFailed);
  EXPECT_FALSE(fresh->HasCurrentDocument());
  f_.Port().AnswerSave(f_.At("nada.xml"));
  fresh->Click("Button11");
  EXPECT_EQ(fresh->LogLines().back(), f_.SaveFailedLine());
  EXPECT_FALSE(fs::exists(f_.At("nada.xml")));
}

}  // namespace mdfe::editor::testsupport
