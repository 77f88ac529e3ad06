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
  // The defaults validate: xServ as the schema fixes it, accent included,
  // and the sample CNPJ alone.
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
        // xServ goes in as typed: no accent removed, nothing trimmed.
        EditedCell{"XServKeepsItsAccent", u"XServ", u"CONSULTAR NÃO ENCERRADOS", "CONSULTAR NÃO ENCERRADOS",
                   "<xServ>CONSULTAR NÃO ENCERRADOS</xServ>", ""},
        EditedCell{"XServAsTyped", u"XServ", u" consultar ", " consultar ", "<xServ> consultar </xServ>", ""},
        // CNPJ or CPF: the sample CNPJ comes first.
        EditedCell{"CpfGivesWayToTheCnpj", u"CPF", u"123.456.789-09", "", "<CNPJ>11222333000181</CNPJ></consMDFeNaoEnc>",
                   "<CPF>"},
        EditedCell{"EmptyCnpjIsNotCreated", u"CNPJ", u"", "", "", "CNPJ"}),
    EditedCellName);

// Of CNPJ and CPF only one is written, the first holding a value, and the
// cell of the other is emptied: the request the schema takes.
TEST_F(QuatrembTest, OnlyOneOfCnpjAndCpfIsWritten) {
  struct Case {
    const char* name;
    const char16_t* cnpj;
    const char16_t* cpf;
    const char* issuer;
    const char16_t* cnpjAfter;
    const char16_t* cpfAfter;
  };
  for (const Case& c : {Case{"Both", u"11222333000181", u"12345678909", "<CNPJ>11222333000181</CNPJ>", u"11222333000181",
                             u""},
                        Case{"CpfAlone", u"", u" 12345678909", "<CPF>12345678909</CPF>", u"", u"12345678909"},
                        Case{"CnpjThatFailsItsCheck", u"-", u"12345678909", "<CPF>12345678909</CPF>", u"",
                             u"12345678909"}}) {
    SCOPED_TRACE(c.name);
    f_.SetCell("ValueListEditor1", u"CNPJ", c.cnpj);
    f_.SetCell("ValueListEditor1", u"CPF", c.cpf);
    f_.New();
    const std::string request = f_.CurrentRequest();
    EXPECT_NE(request.find(std::string("<xServ>CONSULTAR NÃO ENCERRADOS</xServ>") + c.issuer + "</consMDFeNaoEnc>"),
              std::string::npos)
        << request;
    EXPECT_EQ(f_.Cell("ValueListEditor1", u"CNPJ"), sv::U16ToUtf8(c.cnpjAfter));
    EXPECT_EQ(f_.Cell("ValueListEditor1", u"CPF"), sv::U16ToUtf8(c.cpfAfter));
    EXPECT_EQ(SchemaComplaints(request, "consMDFeNaoEnc_v3.00.xsd"), "") << request;
  }
}

}  // namespace
}  // namespace mdfe::editor::quatremb
