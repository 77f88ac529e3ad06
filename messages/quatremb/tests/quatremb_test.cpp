// The not-closed MDF-e query builder, headless: the query programs' suite,
// then the checks of its cells.
#include "messages/quatremb/tform1.h"

#include <gtest/gtest.h>

#include "editor/template/field_table_check.h"
#include "messages/query_testing/query_program.h"
#include "model/xmlfw/binding.h"

namespace mdfe::editor::quatremb {
namespace {

using namespace query_testing;

QueryProgram QuatrembProgram() {
  QueryProgram p;
  p.name = "Quatremb";
  p.make = MakeQuatrembForm;
  p.tableProblems = [](const EditorForm& f) {
    const auto& form = dynamic_cast<const TForm1&>(f);
    const auto response =
        ResponseTable({[] {
                         return xmlfw::NewBoundDocument<Response>(
                             u"retConsMDFeNaoEnc", &xmlfw::Create<retConsMDFeNaoEnc_v300::TXMLTRetConsMDFeNaoEnc>);
                       },
                       retConsMDFeNaoEnc_v300::LoadRetConsMDFeNaoEncDocument});
    return FieldTableProblems(form, {&form.Table(), &response});
  };
  p.folder = "messages/quatremb";
  p.requestSchema = "consMDFeNaoEnc_v3.00.xsd";
  p.requestName = "ConsMDFeNaoEnc";
  // The schema fixes xServ as "CONSULTAR NÃO ENCERRADOS"; the text check
  // removes accents, so no cell gives that value.
  p.defaultsRefusal = "does not match the fixed value constraint 'CONSULTAR NÃO ENCERRADOS'";
  p.responses = {
      {UnitSample("retConsMDFeNaoEnc_v300", "retConsMDFeNaoEnc.xml"), "abrir-retConsMDFeNaoEnc.txt"},
      {UnitSample("retConsMDFeNaoEnc_v300", "retConsMDFeNaoEnc-nenhum.xml"), "abrir-retConsMDFeNaoEnc-nenhum.txt"},
  };
  p.xmlSaveDialog = false;
  return p;
}

INSTANTIATE_TEST_SUITE_P(Quatremb, QueryProgramTest, ::testing::Values(QuatrembProgram()),
                         [](const auto&) { return std::string("Quatremb"); });

using QuatrembTest = QueryFormTest<TForm1>;
using QuatrembEditedCell = EditedCellTest<TForm1>;

TEST_P(QuatrembEditedCell, IsCheckedBeforeItIsWritten) { ExpectEditedCell(f_, GetParam()); }

INSTANTIATE_TEST_SUITE_P(
    Cells, QuatrembEditedCell,
    ::testing::Values(
        // Digits and points stay; the limit counts what the filter leaves.
        EditedCell{"FormattedCnpjKeepsItsPoints", u"CNPJ", u"11.222.333/0001-81", "11.222.3330001",
                   "<CNPJ>11.222.3330001</CNPJ>", ""},
        EditedCell{"XServWithItsAccentLosesIt", u"XServ", u"CONSULTAR NÃO ENCERRADOS", "CONSULTAR NAO ENCERRADOS",
                   "<xServ>CONSULTAR NAO ENCERRADOS</xServ>", ""},
        EditedCell{"CpfIsCutToEleven", u"CPF", u"123.456.789-09", "123.456.789",
                   "<CNPJ>11222333000181</CNPJ><CPF>123.456.789</CPF>", ""},
        EditedCell{"EmptyCnpjIsNotCreated", u"CNPJ", u"", "", "", "CNPJ"}),
    EditedCellName);

TEST_F(QuatrembTest, CnpjAndCpfAreBothWrittenCnpjFirst) {
  f_.SetCell("ValueListEditor1", u"CPF", u"12345678909");
  f_.New();
  EXPECT_NE(f_.CurrentRequest().find("<CNPJ>11222333000181</CNPJ><CPF>12345678909</CPF></consMDFeNaoEnc>"),
            std::string::npos);
}

}  // namespace
}  // namespace mdfe::editor::quatremb
