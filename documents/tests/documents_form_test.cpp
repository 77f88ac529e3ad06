// The five document editors' actions, headless, with scripted dialogs and a
// fixed clock: "1. Novo", "2. Salvar", "Abrir" and "Limpar Campos", each case
// once per program.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <regex>
#include <string>

#include "documents/tests/document_programs.h"
#include "editor/template/field_table_check.h"
#include "editor/template/testing/scripted_form_port.h"
#include "testsupport/files.h"
#include "testsupport/temp_folder.h"
#include "xmlsig/core/text.h"

namespace mdfe::editor::documents::testing {
namespace {

namespace fs = std::filesystem;

class DocumentFormTest : public ::testing::TestWithParam<DocumentProgram> {
protected:
  void SetUp() override { form_->AttachPort(&port_); }

  const DocumentProgram& Program() const { return GetParam(); }
  fs::path File(const std::string& name) const { return folder_ / name; }

  // "2. Salvar" to a file of the test folder; the bytes written ("" for none).
  std::string Save(const std::string& name) {
    port_.AnswerSave(File(name));
    form_->Click("Button11");
    return mdfe::testsupport::ReadFile(File(name));
  }
  void Open(const fs::path& file) {
    port_.AnswerOpen(file);
    form_->Click("Button12");
  }
  std::string DefaultDocument() { return mdfe::testsupport::ReadFile(DataFile(Program(), "default-grids.xml")); }

  mdfe::testsupport::TempFolder folder_{"documents-form-"};
  platform::ScopedClock clock_{std::make_shared<platform::FixedClock>(TestNow())};
  editor::testing::ScriptedFormPort port_;
  std::unique_ptr<EditorForm> form_ = Program().make();
};

std::string ProgramName(const ::testing::TestParamInfo<DocumentProgram>& info) { return info.param.name; }

// --- The table ----------------------------------------------------------------

TEST_P(DocumentFormTest, TheFieldTablePassesThePropertyCheck) {
  EXPECT_EQ(FieldTableProblems(*form_, Program().tables(*form_)), std::vector<std::string>{});
}

// --- "1. Novo" and "2. Salvar" ------------------------------------------------------

TEST_P(DocumentFormTest, NewOnTheDefaultGridsSavesTheSampleDocument) {
  form_->ShowPage(1);
  form_->Click("Button10");
  ASSERT_EQ(form_->LogLines().back(), Built(Program()));
  EXPECT_EQ(form_->CurrentPage(), 1);
  const std::string bytes = Save("salvo.xml");
  ASSERT_EQ(port_.SaveRequests().size(), 1u);
  EXPECT_EQ(port_.SaveRequests()[0].proposedName, std::string("1412segunda-feira153045") + Program().suffix);
  ExpectGolden(bytes, Program(), "default-grids.xml");
  EXPECT_EQ(form_->LogLines().back(), Saved(File("salvo.xml")));
  EXPECT_EQ(form_->MemoText(), bytes);
  EXPECT_EQ(form_->BrowserPath(), File("salvo.xml"));
  EXPECT_EQ(form_->CurrentPage(), 0);
  EXPECT_TRUE(form_->NomeArquivo().empty());  // only "Abrir" sets it
}

// Every value as typed: after "Limpar Campos" every element and attribute the
// table writes holds "0", where the defaults left some empty.
TEST_P(DocumentFormTest, NewAfterClearWritesZeroIntoEveryElementAndAttribute) {
  form_->ShowPage(0);
  form_->Click("Button14");
  EXPECT_EQ(form_->CurrentPage(), 1);
  EXPECT_TRUE(form_->LogLines().empty());
  form_->Click("Button10");
  ASSERT_EQ(form_->LogLines().back(), Built(Program()));
  // The default document with every text and attribute value made "0".
  std::string zeros = std::regex_replace(DefaultDocument(), std::regex("<([A-Za-z]+)/>"), "<$1>0</$1>");
  zeros = std::regex_replace(zeros, std::regex(">[^<]+</"), ">0</");
  zeros = std::regex_replace(zeros, std::regex(" ([A-Za-z]+)=\"[^\"]*\""), " $1=\"0\"");
  zeros = std::regex_replace(zeros, std::regex(" xmlns=\"0\""), " xmlns=\"http://www.portalfiscal.inf.br/mdfe\"");
  zeros = std::regex_replace(zeros, std::regex("<\\?xml version=\"0\" encoding=\"0\"\\?>"),
                             "<?xml version=\"1.0\" encoding=\"UTF-8\"?>");
  EXPECT_EQ(Save("zeros.xml"), zeros);
}

// The values come from a rule, not from the table: each cell its own, with
// blanks around it, accents and the characters XML escapes, so that a row
// that writes the wrong element, trims, or reads the wrong element back
// changes the golden document or the grids "Abrir" fills.
TEST_P(DocumentFormTest, EveryCellDistinctBuildsAndOpensBackAsTyped) {
  std::size_t n = 0;
  for (const ValueListGrid& grid : form_->Grids())
    for (const GridRow& row : grid.Rows()) {
      ++n;
      const std::string digits = std::to_string(100 + n);
      form_->GridByName(grid.Name())
          .SetValue(row.key, sv::Utf8ToU16(" " + std::string(digits.rbegin(), digits.rend()) + " Çã & <é> \"'" +
                                           std::to_string(n) + " "));
    }
  form_->Click("Button10");
  ASSERT_EQ(form_->LogLines().back(), Built(Program()));
  ExpectGolden(Save("distinto.xml"), Program(), "every-cell-distinct.xml");

  form_->Click("Button14");  // every cell "0": what "Abrir" leaves alone shows it
  Open(File("distinto.xml"));
  ASSERT_EQ(form_->LogLines().back(), Loaded(Program()));
  ExpectGolden(GridsText(*form_), Program(), "every-cell-distinct-grids.txt");
  // Reading added nothing: the document saves to the same bytes.
  EXPECT_EQ(Save("de-novo.xml"), mdfe::testsupport::ReadFile(File("distinto.xml")));
}

TEST_P(DocumentFormTest, AFailedNewKeepsThePreviousDocument) {
  bool fail = false;
  std::unique_ptr<EditorForm> form = Program().makeFailingNew([&fail] { return fail; });
  form->AttachPort(&port_);
  form->Click("Button10");
  ASSERT_EQ(form->LogLines().back(), Built(Program()));
  fail = true;
  form->Click("Button10");
  EXPECT_EQ(form->LogLines().back(), BuildFailed(Program()));
  port_.AnswerSave(File("anterior.xml"));
  form->Click("Button11");
  EXPECT_EQ(form->LogLines().back(), Saved(File("anterior.xml")));
  EXPECT_EQ(mdfe::testsupport::ReadFile(File("anterior.xml")), DefaultDocument());

  // A form whose first "1. Novo" fails has no document to save.
  std::unique_ptr<EditorForm> fresh = Program().makeFailingNew([] { return true; });
  fresh->AttachPort(&port_);
  fresh->Click("Button10");
  EXPECT_EQ(fresh->LogLines().back(), BuildFailed(Program()));
  EXPECT_FALSE(fresh->HasCurrentDocument());
  port_.AnswerSave(File("nada.xml"));
  fresh->Click("Button11");
  EXPECT_EQ(fresh->LogLines().back(), SaveFailed());
  EXPECT_FALSE(fs::exists(File("nada.xml")));
}

TEST_P(DocumentFormTest, SaveWithoutADocumentAndACancelledSave) {
  EXPECT_EQ(Save("nada.xml"), "");
  EXPECT_EQ(form_->LogLines().back(), SaveFailed());
  EXPECT_FALSE(fs::exists(File("nada.xml")));
  form_->Click("Button10");
  form_->ShowPage(1);
  port_.AnswerSave(std::nullopt);
  form_->Click("Button11");
  EXPECT_EQ(form_->LogLines().size(), 2u);
  EXPECT_EQ(form_->CurrentPage(), 1);
  EXPECT_TRUE(form_->BrowserPath().empty());
}

TEST_P(DocumentFormTest, SaveToAPathThatCannotBeWrittenLogsItsFailure) {
  form_->Click("Button10");
  EXPECT_EQ(Save("falta/salvo.xml"), "");
  EXPECT_EQ(form_->LogLines().back(), SaveFailed());
  EXPECT_TRUE(form_->BrowserPath().empty());
}

// --- "Abrir" --------------------------------------------------------------------

TEST_P(DocumentFormTest, OpenOfFilesThatFailKeepsThePreviousDocument) {
  form_->Click("Button10");
  mdfe::testsupport::WriteFile(File("quebrado.xml"), "<a><b></a>");
  mdfe::testsupport::WriteFile(File("outro.xml"), Program().otherRoot);
  mdfe::testsupport::WriteFile(File("sem-namespace.xml"), std::string("<") + "x/>");
  for (const char* name : {"falta.xml", "quebrado.xml", "outro.xml", "sem-namespace.xml"}) {
    form_->ShowPage(1);
    Open(File(name));
    EXPECT_EQ(form_->LogLines().back(), LoadFailed(Program())) << name;
    EXPECT_EQ(form_->CurrentPage(), 0) << name;
    EXPECT_TRUE(form_->NomeArquivo().empty()) << name;
    EXPECT_TRUE(form_->BrowserPath().empty()) << name;
  }
  EXPECT_EQ(Save("ainda.xml"), DefaultDocument());
}

TEST_P(DocumentFormTest, ACancelledOpenChangesNothing) {
  form_->ShowPage(1);
  const std::string before = GridsText(*form_);
  port_.AnswerOpen(std::nullopt);
  form_->Click("Button12");
  EXPECT_TRUE(form_->LogLines().empty());
  EXPECT_EQ(form_->CurrentPage(), 1);
  EXPECT_FALSE(form_->HasCurrentDocument());
  EXPECT_EQ(GridsText(*form_), before);
}

TEST_P(DocumentFormTest, OpenRemembersTheFileAndShowsIt) {
  form_->Click("Button10");
  Save("aberto.xml");
  Open(File("aberto.xml"));
  EXPECT_EQ(form_->LogLines().back(), Loaded(Program()));
  EXPECT_EQ(form_->NomeArquivo(), File("aberto.xml"));
  EXPECT_EQ(form_->BrowserPath(), File("aberto.xml"));
  EXPECT_EQ(form_->CurrentPage(), 0);
}

INSTANTIATE_TEST_SUITE_P(Programs, DocumentFormTest, ::testing::ValuesIn(DocumentPrograms()), ProgramName);

}  // namespace
}  // namespace mdfe::editor::documents::testing
