// The MDF-e status query builder, headless: the query programs' suite, then
// the checks of its cells.
#include "messages/mubrecht/tform1.h"

#include <gtest/gtest.h>

#include "editor/template/field_table_check.h"
#include "messages/query_testing/query_program.h"
#include "model/xmlfw/binding.h"

namespace mdfe::editor::mubrecht {
namespace {

using namespace query_testing;

// Describes Mubrecht to the shared QueryProgramTest suite: the factory, the folder, the request's
// schema and page name, and two sample responses with their expected text.
QueryProgram MubrechtProgram() {
  QueryProgram p;
  p.name = "Mubrecht";
  p.make = MakeMubrechtForm;
  // The program's default response table leaves New empty. This check rebuilds the table with a
  // New routine that creates a bound retConsSitMDFe, then checks both tables against this form.
  p.tableProblems = [](const EditorForm& f) {
    const auto& form = dynamic_cast<const TForm1&>(f);
    const auto response = ResponseTable({[] {
                                           return xmlfw::NewBoundDocument<Response>(
                                               u"retConsSitMDFe", &xmlfw::Create<retConsSitMDFe_v300::TXMLTRetConsSitMDFe>);
                                         },
                                         retConsSitMDFe_v300::LoadRetConsSitMDFeDocument});
    return FieldTableProblems(form, {&form.Table(), &response});
  };
  p.folder = "messages/mubrecht";
  p.requestSchema = "consSitMDFe_v3.00.xsd";
  // This is the page name from MubrechtDefinition, with a lowercase 'dfe', and not the root
  // element consSitMDFe.
  p.requestName = "consSitMdfe";
  // The protocol with two events (the first one's version shown; the InfProt
  // grid is never filled), and a rejection without either.
  p.responses = {
      {UnitSample("retConsSitMDFe_v300", "retConsSitMDFe.xml"), "abrir-retConsSitMDFe.txt"},
      {UnitSample("retConsSitMDFe_v300", "retConsSitMDFe-rejeitado.xml"), "abrir-retConsSitMDFe-rejeitado.txt"},
  };
  return p;
}

// There is only one program, so the case name is the fixed string 'Mubrecht'.
INSTANTIATE_TEST_SUITE_P(Mubrecht, QueryProgramTest, ::testing::Values(MubrechtProgram()),
                         [](const auto&) { return std::string("Mubrecht"); });

using MubrechtEditedCell = EditedCellTest<TForm1>;

// Each case runs on a fresh fixture, so earlier edits never leak into it.
TEST_P(MubrechtEditedCell, IsCheckedBeforeItIsWritten) { ExpectEditedCell(f_, GetParam()); }

// Here the written result is an XML fragment. TpAmb '12345' is written as <tpAmb>1234</tpAmb>, and
// a 45-digit ChMDFe is cut to 44. For the empty XServ nothing is written, and its last field holds
// 'xServ'.
INSTANTIATE_TEST_SUITE_P(
    Cells, MubrechtEditedCell,
    ::testing::Values(EditedCell{"TpAmbOfFourDigitsIsWhole", u"TpAmb", u"1234", "1234", "<tpAmb>1234</tpAmb>", ""},
                      EditedCell{"TpAmbIsCutToFour", u"TpAmb", u"12345", "1234", "<tpAmb>1234</tpAmb>", ""},
                      EditedCell{"XServIsCutToNine", u"XServ", u"CONSULTAR SITUAÇÃO", "CONSULTAR",
                                 "<xServ>CONSULTAR</xServ>", ""},
                      EditedCell{"ChMDFeOfFortyFiveDigitsIsCut", u"ChMDFe",
                                 u"352512112223330001815800100000012311234567801",
                                 "35251211222333000181580010000001231123456780",
                                 "<chMDFe>35251211222333000181580010000001231123456780</chMDFe>", ""},
                      EditedCell{"EmptyXServIsNotCreated", u"XServ", u"", "", "", "xServ"}),
    EditedCellName);

}  // namespace
}  // namespace mdfe::editor::mubrecht
