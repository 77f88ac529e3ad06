// Gavolind headless: the shared suites of the programs, the checks of the
// request's cells, dhEvento in both forms and with its offset, and the
// author cells "Abrir" fills.
#include "events/gavolind/tform1.h"

#include <gtest/gtest.h>

#include <string>

#include "editor/template/testsupport/edited_cell.h"
#include "editor/template/testsupport/program_suites.h"
#include "model/xmlfw/binding.h"

namespace mdfe::editor::gavolind {

using namespace editor::testsupport;

constexpr const char* kTitle = "Evento MDFe";

namespace {

ProgramDescription GavolindProgram() {
  ProgramDescription p = DescribeSingleDocumentProgram<TForm1>("gavolind", "events/gavolind");
  p.tables = [](const EditorForm& form) {
    const auto& f = dynamic_cast<const TForm1&>(form);
    return std::vector<const FieldTableView*>{&f.Table(), &f.RetEventoTable()};
  };
  // The response table as the program has it only loads; with a New routine
  // the property check also runs its rows on a new response.
  p.tableProblems = [](const EditorForm& form) {
    const FieldTable<Response> response = ResponseTable(
        {[] {
           return xmlfw::NewBoundDocument<Response>(u"retEventoMDFe", &xmlfw::Create<retEventoMDFe_v300::TXMLTRetEvento>);
         },
         retEventoMDFe_v300::LoadRetEventoMDFeDocument});
    return FieldTableProblems(form, {&dynamic_cast<const TForm1&>(form).Table(), &response});
  };
  // Unsigned and without a detail (the other builders' documents go into
  // detEvento), the event cannot validate whatever the grids hold.
  p.schema = "eventoMDFe_v3.00.xsd";
  p.defaultsRefusals = {"detEvento': Missing child element(s). Expected is one of ( {*}*, * )",
                        "eventoMDFe': Missing child element(s). Expected is ( {http://www.w3.org/2000/09/xmldsig#}Signature )"};
  return p;
}

INSTANTIATE_TEST_SUITE_P(Gavolind, ProgramTest, ::testing::Values(GavolindProgram()), CaseName);
INSTANTIATE_TEST_SUITE_P(Gavolind, DocumentProgramTest, ::testing::Values(GavolindProgram()), CaseName);

constexpr const char* V1 = "ValueListEditor1";
constexpr const char* V2 = "ValueListEditor2";
constexpr const char* V3 = "ValueListEditor3";


class GavolindCells : public ::testing::TestWithParam<EditedCell> {
protected:
  TemporaryHome home_;
  TestClock clock_;
  TForm1 form_;
};

TEST_P(GavolindCells, AreCheckedByKindAndLength) { ExpectEditedCell(form_, GetParam()); }

constexpr const char* kId = "ID1101113513021122233300018158001000000123112345678501";

INSTANTIATE_TEST_SUITE_P(
    Cells, GavolindCells,
    ::testing::Values(
        EditedCell{"VersaoLosesLetters", V1, u"Versao", "v3.00", "3.00", "1 @versao=3.00", ""},
        // The Id is the cell's, not built from the others: cut to 54, kept whole.
        EditedCell{"IdIsTakenAsTypedAndCutTo54", V2, u"Id", std::string(kId) + "99", kId,
                   std::string("2 @Id=") + kId, ""},
        EditedCell{"IdLosesAccentsAndColons", V2, u"Id", "ÍD:110111", "ID110111", "2 @Id=ID110111", ""},
        EditedCell{"COrgaoLosesLetters", V2, u"COrgao", "SP 35", "35", "2 cOrgao=35", ""},
        EditedCell{"TpAmbCutTo1", V2, u"TpAmb", "21", "2", "2 tpAmb=2", ""},
        EditedCell{"CNPJLosesSlashAndDash", V2, u"CNPJ", "11222333/0001-81", "11222333000181", "2 CNPJ=11222333000181",
                   ""},
        // The author is the CNPJ or the CPF: the default CNPJ comes first.
        EditedCell{"CPFGivesWayToTheCNPJ", V2, u"CPF", "123.456.789-09", "123.456.789-09", "", "2 CPF=",
                   " - O valor digitado em CPF (eventoMDFe / InfEvento) não foi gravado: o documento leva só um de CNPJ e "
                   "CPF."},
        EditedCell{"EmptyCNPJWritesNoElement", V2, u"CNPJ", "", "", "", "2 CNPJ="},
        EditedCell{"ChMDFeLosesBlanksAndIsCutTo44", V2, u"ChMDFe",
                   "3513 0211 2223 3300 0181 5800 1000 0001 2311 2345 6785 12",
                   "35130211222333000181580010000001231123456785",
                   "2 chMDFe=35130211222333000181580010000001231123456785", ""},
        EditedCell{"TpEventoCutTo6", V2, u"TpEvento", "1101120", "110112", "2 tpEvento=110112", ""},
        EditedCell{"NSeqEventoCutTo2", V2, u"NSeqEvento", "001", "00", "2 nSeqEvento=00", ""},
        EditedCell{"VersaoEventoLosesLetters", V3, u"VersaoEvento", "3,00", "3.00", "3 @versaoEvento=3.00", ""},
        // dhEvento in both forms, always with an offset the schema takes.
        EditedCell{"DhEventoIsoGetsBrasilia", V2, u"DhEvento", "2013-02-07T18:00:00", "2013-02-07T18:00:00",
                   "2 dhEvento=2013-02-07T18:00:00-03:00", ""},
        EditedCell{"DhEventoPtBr", V2, u"DhEvento", "07/02/2013 18:00:00", "07/02/2013 18:00:00",
                   "2 dhEvento=2013-02-07T18:00:00-03:00", ""},
        EditedCell{"DhEventoPtBrWithoutSeconds", V2, u"DhEvento", "7/2/2013 18:05", "7/2/2013 18:05",
                   "2 dhEvento=2013-02-07T18:05:00-03:00", ""},
        EditedCell{"DhEventoKeepsItsOwnOffset", V2, u"DhEvento", "2013-02-07T18:00:00-02:00", "2013-02-07T18:00:00-02:00",
                   "2 dhEvento=2013-02-07T18:00:00-02:00", ""},
        EditedCell{"DhEventoInUtc", V2, u"DhEvento", "2013-02-07T21:00:00Z", "2013-02-07T21:00:00Z",
                   "2 dhEvento=2013-02-07T21:00:00+00:00", ""},
        EditedCell{"EmptyDhEventoWritesNoElement", V2, u"DhEvento", "", "", "2 tpEvento=110111", "2 dhEvento="}),
    NameOf);

// A dhEvento that is no date and time the schema takes fails "1. Novo"; the
// previous document stays the current one, and a first build that fails
// leaves none.
TEST(GavolindDates, ADhEventoThatFailsKeepsThePreviousDocument) {
  TemporaryHome home;
  TestClock clock;
  ExpectEachValueFailsNew<TForm1>(V2, u"DhEvento",
                                  {"2013-02-07T18:00:00+05:30", "2013-02-07T18:00:00-12:00", "2013-02-07",
                                   "31/02/2013 10:00:00", "07/02/2013 25:00", "amanhã"});
}

// "Abrir" fills both author cells, so that a later "1. Novo" writes the
// author of the document opened: the CPF, with the CNPJ cell empty.
TEST(GavolindAuthor, OpenFillsTheCPFCellToo) {
  TemporaryHome home;
  TestClock clock;
  ScriptedFormPort port;
  TForm1 form;
  form.AttachPort(&port);
  form.GridByName(V2).SetValue(u"CPF", u"11122233344");  // typed before: the default document has a CNPJ only
  port.AnswerOpen(ProgramData("events/gavolind") / "foreign.xml");  // its author is a CPF
  form.Click("Button12");
  ASSERT_EQ(form.LogLines().back(), LinesOf(kTitle).loaded);
  EXPECT_EQ(form.GridByName(V2).Value(u"CPF"), u"98765432100");
  EXPECT_EQ(form.GridByName(V2).Value(u"CNPJ"), u"");

  form.Click("Button10");
  ASSERT_EQ(form.LogLines().size(), 3u);
  ASSERT_EQ(form.LogLines()[1], LinesOf(kTitle).built);
  EXPECT_EQ(form.LogLines()[2],
            std::string(kNow) + " - Do arquivo aberto, o documento gerado não traz: infEvento/detEvento/evEncMDFe e Signature.");
  const auto& built = form.CurrentDocument();
  EXPECT_EQ(built->Get_InfEvento()->Get_CPF(), u"98765432100");
  EXPECT_EQ(built->OwnerDocument()->SaveToBytes().find("<CNPJ>"), std::string::npos);
  // The detail of the file opened is not carried into the new document.
  EXPECT_EQ(built->OwnerDocument()->SaveToBytes().find("evEncMDFe"), std::string::npos);
}

}  // namespace
}  // namespace mdfe::editor::gavolind
