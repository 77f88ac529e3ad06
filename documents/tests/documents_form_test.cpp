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
  // The date and time cells of the program's table (the rail editor's dhTrem).
  std::vector<CellName> DateTimeCells() const {
    std::vector<CellName> cells;
    for (const FieldTableView* table : Program().tables(*form_))
      for (std::size_t i = 0; i < table->RowCount(); ++i)
        if (table->Info(i).kind == RowKind::DateTime) cells.push_back({table->Info(i).grid, table->Info(i).key});
    return cells;
  }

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
// table writes holds "0", every item of the optional lists and groups is
// written and, of each choice, the first alternative. A date and time cell
// holding "0" holds no date and time: "1. Novo" fails.
TEST_P(DocumentFormTest, NewAfterClearWritesZeroIntoEveryElementAndAttribute) {
  form_->ShowPage(0);
  form_->Click("Button14");
  EXPECT_EQ(form_->CurrentPage(), 1);
  EXPECT_TRUE(form_->LogLines().empty());
  form_->Click("Button10");
  if (!DateTimeCells().empty()) {
    EXPECT_EQ(form_->LogLines().back(), BuildFailed(Program()));
    return;
  }
  ASSERT_EQ(form_->LogLines().back(), Built(Program()));
  // The every-cell document, which holds every item, with every text and attribute value made "0".
  std::string zeros = mdfe::testsupport::ReadFile(DataFile(Program(), "every-cell-distinct.xml"));
  zeros = std::regex_replace(zeros, std::regex("<([A-Za-z]+)/>"), "<$1>0</$1>");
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
// changes the golden document or the grids "Abrir" fills. A date and time
// cell gets a date and time of its own.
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
  for (const CellName& cell : DateTimeCells())
    form_->GridByName(cell.grid).SetValue(cell.key, sv::Utf8ToU16(std::to_string(1 + ++n % 28) + "/2/2013 18:05"));
  form_->Click("Button10");
  ASSERT_EQ(form_->LogLines().back(), Built(Program()));
  ExpectGolden(Save("distinto.xml"), Program(), "every-cell-distinct.xml");

  form_->Click("Button14");  // every cell "0": what "Abrir" does not fill shows it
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

// Cells typed into the default grids and what "1. Novo" writes of them: the
// rules every program follows. The rail editor's dhTrem follows the
// date-time rule of the other programs (an offset the schema takes stays,
// none gives Brasília's, "Z" is written "+00:00", a pt-BR date and time is
// converted, anything else fails "1. Novo" and keeps the previous
// document); the processed-document editor's dates stay as typed. Of a
// choice only the first alternative holding a value is written, its cells
// as typed, and the cells of the others are emptied. An optional item none
// of whose cells holds a value is not written.
TEST(DocumentRules, WhatNewWritesOfTheCellsTyped) {
  struct Typed {
    const char* grid;
    const char16_t* key;
    const char16_t* value;
  };
  struct Case {
    const char* name;
    const char* program;
    std::vector<Typed> cells;
    const char* written;  // nullptr: "1. Novo" fails
    const char* absent = nullptr;
    std::vector<Typed> emptied = {};  // cells "1. Novo" empties
  };
  constexpr const char* V3 = "ValueListEditor3";
  const Case cases[] = {
      {"DhTremGetsBrasilia", "nelquorn", {{V3, u"DhTrem", u"2013-02-26T18:00:00"}},
       "<dhTrem>2013-02-26T18:00:00-03:00</dhTrem>"},
      {"DhTremKeepsItsOffset", "nelquorn", {{V3, u"DhTrem", u"2013-02-26T18:00:00-02:00"}},
       "<dhTrem>2013-02-26T18:00:00-02:00</dhTrem>"},
      {"DhTremInUtc", "nelquorn", {{V3, u"DhTrem", u"2013-02-26T21:00:00Z"}},
       "<dhTrem>2013-02-26T21:00:00+00:00</dhTrem>"},
      {"DhTremPtBr", "nelquorn", {{V3, u"DhTrem", u"26/02/2013 18:00:00"}},
       "<dhTrem>2013-02-26T18:00:00-03:00</dhTrem>"},
      {"EmptyDhTremWritesNone", "nelquorn", {{V3, u"DhTrem", u""}}, "<trem><xPref>1</xPref><xOri>BA</xOri>", "dhTrem"},
      {"DhTremOfHalfAnHour", "nelquorn", {{V3, u"DhTrem", u"2013-02-26T18:00:00+05:30"}}, nullptr},
      {"DhTremWithoutTime", "nelquorn", {{V3, u"DhTrem", u"2013-02-26"}}, nullptr},
      {"DhTremNoDate", "nelquorn", {{V3, u"DhTrem", u"amanhã"}}, nullptr},
      {"DhEmiAsTyped", "bastiom", {{V3, u"DhEmi", u"21/12/2016"}}, "<dhEmi>21/12/2016</dhEmi>"},
      {"DhIniViagemAsTyped", "bastiom", {{V3, u"DhIniViagem", u"amanhã"}}, "<dhIniViagem>amanhã</dhIniViagem>"},
      {"EmitterCpfWithoutCnpj", "bastiom",
       {{"ValueListEditor6", u"CNPJ", u""}, {"ValueListEditor6", u"CPF", u"52998224725"}},
       "<emit><CPF>52998224725</CPF><IE/>"},
      // The first "1. Novo" emptied the owner's CNPJ cell, the CPF coming first.
      {"OwnerCnpjWithoutCpf", "dulmerak",
       {{"ValueListEditor3", u"CPF", u""}, {"ValueListEditor3", u"CNPJ", u"45678912000155"}},
       "<prop><CNPJ>45678912000155</CNPJ><RNTRC>"},
      {"ForeignPayeeAsTypedBeforeNothing", "dulmerak", {{"ValueListEditor12", u"IdEstrangeiro", u" PASS 1 "}},
       "<infPag><xNome/><idEstrangeiro> PASS 1 </idEstrangeiro><Comp><tpComp/>"},
      {"PaymentInstitutionWhenNoBank", "dulmerak",
       {{"ValueListEditor15", u"CNPJIPEF", u"12345678000195"}, {"ValueListEditor12", u"VContrato", u"10.00"}},
       "<infBanc><CNPJIPEF>12345678000195</CNPJIPEF></infBanc>"},
      {"BankBeforePaymentInstitution", "dulmerak",
       {{"ValueListEditor15", u"CodAgencia", u"1234"}, {"ValueListEditor15", u"CNPJIPEF", u"12345678000195"}},
       "<infBanc><codBanco/><codAgencia>1234</codAgencia></infBanc>", nullptr,
       {{"ValueListEditor15", u"CNPJIPEF", u""}}},
      {"AnInstalmentAloneMakesThePayment", "dulmerak", {{"ValueListEditor14", u"NParcela", u"001"}},
       "<infPag><xNome/><CPF/><CNPJ/><idEstrangeiro/><Comp><tpComp/><vComp/><xComp/></Comp><vContrato/><indPag/>"
       "<infPrazo><nParcela>001</nParcela><dVenc/><vParcela/></infPrazo></infPag>"},
      {"AnEmptiedTrailerIsNotWritten", "dulmerak",
       {{"ValueListEditor5", u"CInt", u""}, {"ValueListEditor5", u"Placa", u""}, {"ValueListEditor5", u"RENAVAM", u""},
        {"ValueListEditor5", u"Tara", u""}, {"ValueListEditor5", u"CapKG", u""}, {"ValueListEditor5", u"CapM3", u""},
        {"ValueListEditor5", u"TpCar", u""}, {"ValueListEditor5", u"UF", u""}, {"ValueListEditor6", u"CPF", u""},
        {"ValueListEditor6", u"CNPJ", u""}, {"ValueListEditor6", u"RNTRC", u""}, {"ValueListEditor6", u"XNome", u""},
        {"ValueListEditor6", u"IE", u""}, {"ValueListEditor6", u"UF", u""}, {"ValueListEditor6", u"TpProp", u""}},
       "</veicTracao><codAgPorto/>", "veicReboque"},
      {"AnEmptyCargoUnitIsNotWritten", "jastrovu", {{"ValueListEditor5", u"IdUnidCargaVazia", u""}},
       "</infEmbComb></aquav>", "infUnidCargaVazia"},
  };
  platform::ScopedClock clock(std::make_shared<platform::FixedClock>(TestNow()));
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const DocumentProgram& program = ProgramNamed(c.program);
    std::unique_ptr<EditorForm> form = program.make();
    editor::testing::ScriptedFormPort port;
    mdfe::testsupport::TempFolder folder("documents-rules-");
    form->AttachPort(&port);
    form->Click("Button10");
    ASSERT_EQ(form->LogLines().back(), Built(program));
    port.AnswerSave(folder.Path() / "anterior.xml");
    form->Click("Button11");
    const std::string previous = mdfe::testsupport::ReadFile(folder.Path() / "anterior.xml");

    for (const Typed& cell : c.cells) form->GridByName(cell.grid).SetValue(cell.key, cell.value);
    form->Click("Button10");
    port.AnswerSave(folder.Path() / "novo.xml");
    form->Click("Button11");
    const std::string written = mdfe::testsupport::ReadFile(folder.Path() / "novo.xml");
    if (c.written == nullptr) {
      EXPECT_EQ(form->LogLines()[form->LogLines().size() - 2], BuildFailed(program));
      EXPECT_EQ(written, previous);
      continue;
    }
    EXPECT_EQ(form->LogLines()[form->LogLines().size() - 2], Built(program));
    EXPECT_NE(written.find(c.written), std::string::npos) << written;
    if (c.absent != nullptr) {
      EXPECT_EQ(written.find(c.absent), std::string::npos) << written;
    }
    for (const Typed& cell : c.emptied) EXPECT_EQ(form->GridByName(cell.grid).Value(cell.key), cell.value);
  }
}

}  // namespace
}  // namespace mdfe::editor::documents::testing
