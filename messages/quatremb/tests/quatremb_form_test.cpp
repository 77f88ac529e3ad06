// Quatremb headless: the shared suites of the programs, then the checks of its cells.
#include "messages/quatremb/tform1.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "editor/template/field_table_check.h"
#include "editor/template/testsupport/edited_cell.h"
#include "editor/template/testsupport/program_suites.h"
#include "editor/template/testsupport/schema_errors.h"
#include "model/xmlfw/binding.h"
#include "testsupport/peers.h"

namespace mdfe::editor::quatremb {
namespace {

namespace fs = std::filesystem;
using namespace editor::testsupport;

// The defaults validate: xServ as the schema fixes it, accent included, and
// the sample CNPJ alone.
ProgramDescription QuatrembProgram() {
  ProgramDescription p = DescribeSingleDocumentProgram<TForm1>("quatremb", "messages/quatremb");
  p.documentPage = 1;
  p.everyCell = CellValues::Long;
  p.schema = "consMDFeNaoEnc_v3.00.xsd";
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
  p.responses = {
      {BindingSample("retConsMDFeNaoEnc_v300", "retConsMDFeNaoEnc.xml"), "abrir-retConsMDFeNaoEnc.txt"},
      {BindingSample("retConsMDFeNaoEnc_v300", "retConsMDFeNaoEnc-nenhum.xml"), "abrir-retConsMDFeNaoEnc-nenhum.txt"},
  };
  return p;
}

INSTANTIATE_TEST_SUITE_P(Quatremb, ProgramTest, ::testing::Values(QuatrembProgram()), CaseName);
INSTANTIATE_TEST_SUITE_P(Quatremb, DocumentProgramTest, ::testing::Values(QuatrembProgram()), CaseName);
INSTANTIATE_TEST_SUITE_P(Quatremb, QueryResponseTest, ::testing::Values(QuatrembProgram()), CaseName);

constexpr const char* kGrid = "ValueListEditor1";
// A CPF typed beside the CNPJ: the CNPJ comes first in the schema.
constexpr const char* kCpfNotWritten =
    " - O valor digitado em CPF (ConsMDFeNaoEnc) não foi gravado: o documento leva só um de CNPJ e CPF.";

class QuatrembCells : public ::testing::TestWithParam<EditedCell> {
protected:
  TemporaryHome home_;
  TestClock clock_;
  TForm1 form_;
};

TEST_P(QuatrembCells, AreCheckedBeforeTheyAreWritten) { ExpectEditedCell(form_, GetParam()); }

INSTANTIATE_TEST_SUITE_P(
    Cells, QuatrembCells,
    ::testing::Values(
        // A code of digits: the mask goes before the cut.
        EditedCell{"FormattedCnpjKeepsItsDigits", kGrid, u"CNPJ", "11.222.333/0001-81", "11222333000181",
                   "1 CNPJ=11222333000181", ""},
        // xServ goes in as typed: no accent removed, nothing trimmed.
        EditedCell{"XServKeepsItsAccent", kGrid, u"XServ", "CONSULTAR NÃO ENCERRADOS", "CONSULTAR NÃO ENCERRADOS",
                   "1 xServ=CONSULTAR NÃO ENCERRADOS", ""},
        EditedCell{"XServAsTyped", kGrid, u"XServ", " consultar ", " consultar ", "1 xServ= consultar ", ""},
        // CNPJ or CPF: the sample CNPJ comes first.
        EditedCell{"CpfGivesWayToTheCnpj", kGrid, u"CPF", "123.456.789-09", "123.456.789-09", "1 CNPJ=11222333000181",
                   "1 CPF=", kCpfNotWritten},
        EditedCell{"EmptyCnpjIsNotCreated", kGrid, u"CNPJ", "", "", "", "1 CNPJ="}),
    NameOf);

// Its own cases, on the fixture of the response page's suite.
class QuatrembTest : public QueryResponseTest {};

// Of CNPJ and CPF only one is written, the first holding a value, and the
// cell of the other is emptied: the request the schema takes.
TEST_P(QuatrembTest, OnlyOneOfCnpjAndCpfIsWritten) {
  struct Case {
    const char* name;
    const char16_t* cnpj;
    const char16_t* cpf;
    const char* issuer;
    const char16_t* cnpjAfter;
    const char16_t* cpfAfter;
    const char* note = nullptr;  // logged after the success line
  };
  // A CNPJ that fails its check, is blank or holds the "0" of "Limpar Campos"
  // gives way to the CPF typed, and keeps what it held.
  for (const Case& c : {Case{"Both", u"11222333000181", u"12345678909", "<CNPJ>11222333000181</CNPJ>", u"11222333000181",
                             u"12345678909", kCpfNotWritten},
                        Case{"CpfAlone", u"", u" 12345678909", "<CPF>12345678909</CPF>", u"", u"12345678909"},
                        Case{"CnpjThatFailsItsCheck", u"-", u"12345678909", "<CPF>12345678909</CPF>", u"-",
                             u"12345678909"},
                        Case{"CnpjZero", u"0", u"12345678909", "<CPF>12345678909</CPF>", u"0", u"12345678909"},
                        Case{"CnpjBlank", u"  ", u"12345678909", "<CPF>12345678909</CPF>", u"  ", u"12345678909"}}) {
    SCOPED_TRACE(c.name);
    f_.Form().GridByName(kGrid).SetValue(u"CNPJ", c.cnpj);
    f_.Form().GridByName(kGrid).SetValue(u"CPF", c.cpf);
    f_.New();
    const std::vector<std::string> logged =
        c.note ? std::vector<std::string>{f_.Lines().built, kNow + std::string(c.note)}
               : std::vector<std::string>{f_.Lines().built};
    EXPECT_EQ(f_.NewLines(), logged);
    const std::string request = f_.Save("atual.xml");
    EXPECT_NE(request.find(std::string("<xServ>CONSULTAR NÃO ENCERRADOS</xServ>") + c.issuer + "</consMDFeNaoEnc>"),
              std::string::npos)
        << request;
    EXPECT_EQ(f_.CellText(kGrid, u"CNPJ"), sv::U16ToUtf8(c.cnpjAfter));
    EXPECT_EQ(f_.CellText(kGrid, u"CPF"), sv::U16ToUtf8(c.cpfAfter));
    EXPECT_EQ(SchemaErrors(request, Program().schema), std::vector<std::string>{}) << request;
  }
}

INSTANTIATE_TEST_SUITE_P(Quatremb, QuatrembTest, ::testing::Values(QuatrembProgram()), CaseName);

}  // namespace
}  // namespace mdfe::editor::quatremb
