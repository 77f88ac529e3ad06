// Hirmsela headless: the shared suites of the programs, the checks of its cells,
// the payment block "1. Novo" always makes, "Abrir" reading the first of
// each list and adding none.
#include "events/hirmsela/tform1.h"

#include <gtest/gtest.h>

#include <map>
#include <string>

#include "editor/template/testsupport/edited_cell.h"
#include "editor/template/testsupport/program_suites.h"
#include "editor/template/testsupport/schema_errors.h"
#include "testsupport/files.h"

namespace mdfe::editor::hirmsela {

using namespace editor::testsupport;

constexpr const char* kTitle = "Pagamento Operação MDF-e";

namespace {

constexpr const char* V77 = "ValueListEditor77";
constexpr const char* V1 = "ValueListEditor1";
constexpr const char* V2 = "ValueListEditor2";
constexpr const char* V3 = "ValueListEditor3";
constexpr const char* V4 = "ValueListEditor4";
constexpr const char* V5 = "ValueListEditor5";

// The fill-ins that make the default document valid: each is a default
// that alone keeps it from validating. A cash payment (indPag 0) has no
// instalments: the empty infPrazo is not written.
using FillIns = std::map<std::pair<std::string, std::u16string>, std::u16string>;
const FillIns kFillIns = {
    {{V1, u"qtdViagens"}, u"00001"},  // the trips are five digits
    {{V1, u"nroViagem"}, u"00001"},
    {{V2, u"vContrato"}, u"10.00"},   // empty by default, required
    {{V2, u"indPag"}, u"0"},
    {{V5, u"codBanco"}, u"001"},      // infBanc is required: a bank and its agency, or CNPJIPEF
    {{V5, u"codAgencia"}, u"1234"},
};

ProgramDescription HirmselaProgram() {
  ProgramDescription p = DescribeSingleDocumentProgram<TForm1>("hirmsela", "events/hirmsela");
  p.schema = "evPagtoOperMDFe_v3.00.xsd";
  p.defaultsRefusals = {"qtdViagens': [facet 'pattern'] The value '1'", "nroViagem': [facet 'pattern'] The value '1'",
                        "infPag': Missing child element(s). Expected is one of ( "
                        "{http://www.portalfiscal.inf.br/mdfe}Comp, {http://www.portalfiscal.inf.br/mdfe}vContrato )"};
  for (const auto& [cell, value] : kFillIns) p.cellsThatMakeItValid.push_back({cell.first, cell.second, value});
  return p;
}

INSTANTIATE_TEST_SUITE_P(Hirmsela, ProgramTest, ::testing::Values(HirmselaProgram()), CaseName);
INSTANTIATE_TEST_SUITE_P(Hirmsela, DocumentProgramTest, ::testing::Values(HirmselaProgram()), CaseName);

class HirmselaCells : public ::testing::TestWithParam<EditedCell> {
protected:
  TemporaryHome home_;
  TestClock clock_;
  TForm1 form_;
};

TEST_P(HirmselaCells, AreCheckedByKindAndLength) { ExpectEditedCell(form_, GetParam()); }

INSTANTIATE_TEST_SUITE_P(
    Cells, HirmselaCells,
    ::testing::Values(
        EditedCell{"DescEventoCutTo24", V77, u"DescEvento", "Pagamento Operação MDF-e 2013", "Pagamento Operacao MDF-e",
                   "1 descEvento=Pagamento Operacao MDF-e", ""},
        EditedCell{"NProtLosesLetters", V77, u"NProt", "nº 935130000012345", "935130000012345", "1 nProt=935130000012345",
                   ""},
        EditedCell{"QtdViagensCutTo5", V1, u"qtdViagens", "000012", "00001", "2 qtdViagens=00001", ""},
        EditedCell{"NroViagemLosesLetters", V1, u"nroViagem", "viagem 2", "2", "2 nroViagem=2", ""},
        EditedCell{"XNomeLosesAccents", V2, u"xNome", " Conceição & Filhos: ME ", "Conceicao & Filhos ME",
                   "2 xNome=Conceicao & Filhos ME", ""},
        EditedCell{"CPFLosesItsMask", V2, u"CPF", "123.456.789-09", "12345678909", "2 CPF=12345678909", ""},
        // The payee is the default CPF: CNPJ and foreign identifier give way.
        EditedCell{"CNPJGivesWayToTheCPF", V2, u"CNPJ", "11.222.333/0001-81", "11.222.333/0001-81",
                   "2 CPF=12345678909", "2 CNPJ=",
                   " - O valor digitado em CNPJ (InfPag) não foi gravado: o documento leva só um de CPF, CNPJ e idEstrangeiro."},
        EditedCell{"IdEstrangeiroGivesWayToTheCPF", V2, u"idEstrangeiro", "PASSAPORTE-AB1234567890",
                   "PASSAPORTE-AB1234567890", "2 CPF=12345678909", "2 idEstrangeiro=",
                   " - O valor digitado em idEstrangeiro (InfPag) não foi gravado: o documento leva só um de CPF, CNPJ e "
                   "idEstrangeiro."},
        EditedCell{"VContratoReadsADecimalComma", V2, u"vContrato", "R$ 1585,40", "1585.40", "2 vContrato=1585.40", ""},
        EditedCell{"VContratoInItsBrazilianForm", V2, u"vContrato", "1.500,00", "1500.00", "2 vContrato=1500.00", ""},
        EditedCell{"VContratoOfMillions", V2, u"vContrato", "12.345.678,90", "12345678.90", "2 vContrato=12345678.90",
                   ""},
        EditedCell{"VContratoWithADecimalPoint", V2, u"vContrato", "1500.00", "1500.00", "2 vContrato=1500.00", ""},
        EditedCell{"IndPagCutTo1", V2, u"indPag", "10", "1", "2 indPag=1", ""},
        EditedCell{"TpCompCutTo2", V3, u"tpComp", "045", "04", "3 tpComp=04", ""},
        EditedCell{"XCompLosesAccents", V3, u"xComp", "Pedágio", "Pedagio", "3 xComp=Pedagio", ""},
        EditedCell{"EmptyXCompWritesNoElement", V3, u"xComp", "", "", "3 vComp=10", "3 xComp="},
        // infPrazo comes only with a cell holding a value.
        EditedCell{"NoInstalmentWithoutACell", V4, u"nParcela", " ", "", "", "2 infPrazo"},
        EditedCell{"NParcelaCutTo3", V4, u"nParcela", "0012", "001", "3 nParcela=001", ""},
        // The due date is text: written as typed, cut to 10.
        EditedCell{"DVencIsTextCutTo10", V4, u"dVenc", "2013-03-15T00:00", "2013-03-15", "3 dVenc=2013-03-15", ""},
        EditedCell{"VParcelaLosesLetters", V4, u"vParcela", "1085.40 reais", "1085.40", "3 vParcela=1085.40", ""},
        EditedCell{"CodBancoMakesInfBancAndIsCutTo5", V5, u"codBanco", "001-9 BB", "001-9", "3 codBanco=001-9", ""},
        EditedCell{"CodAgenciaCutTo10", V5, u"codAgencia", "12345-6 centro", "12345-6 ce", "3 codAgencia=12345-6 ce", ""},
        EditedCell{"CNPJIPEFLosesItsMask", V5, u"CNPJIPEF", "12.345.678/0001-95", "12345678000195",
                   "3 CNPJIPEF=12345678000195", ""}),
    NameOf);

class HirmselaOpenTest : public ::testing::Test {
protected:
  void SetUp() override { form_.AttachPort(&port_); }
  // Opens `bytes` after "Limpar Campos" and saves the current document again.
  std::string OpenAndSave(const std::string& bytes) {
    mdfe::testsupport::WriteFile(home_.Path() / "lido.xml", bytes);
    form_.Click("Button14");
    port_.AnswerOpen(home_.Path() / "lido.xml");
    form_.Click("Button12");
    opened_ = form_.LogLines().back();
    port_.AnswerSave(home_.Path() / "gravado.xml");
    form_.Click("Button11");
    return mdfe::testsupport::ReadFile(home_.Path() / "gravado.xml");
  }
  std::string Cell(const char* grid, const char16_t* key) { return sv::U16ToUtf8(form_.GridByName(grid).Value(key)); }

  TemporaryHome home_;
  TestClock clock_;
  ScriptedFormPort port_;
  TForm1 form_;
  std::string opened_;
};

const std::string kHead =
    "<?xml version=\"1.0\" encoding=\"UTF-8\"?><evPagtoOperMDFe xmlns=\"http://www.portalfiscal.inf.br/mdfe\">"
    "<descEvento>Pagamento Operacao MDF-e</descEvento><nProt>935130000012345</nProt>"
    "<infViagens><qtdViagens>00001</qtdViagens><nroViagem>00001</nroViagem></infViagens>";

// The Windows program added an empty infPag to every document it opened and
// failed on the Comp that entry lacks; opening and saving wrote one more
// infPag each time.
TEST_F(HirmselaOpenTest, APaymentWithoutCompOrInfPrazoOpensWithThoseCellsEmpty) {
  const std::string bytes = kHead +
                            "<infPag><xNome>Transportes Exemplo</xNome><CPF>12345678909</CPF><vContrato>10.00</vContrato>"
                            "<indPag>0</indPag><infBanc><codBanco>001</codBanco><codAgencia>1234</codAgencia></infBanc>"
                            "</infPag></evPagtoOperMDFe>";
  EXPECT_EQ(OpenAndSave(bytes), bytes);
  EXPECT_EQ(opened_, LinesOf(kTitle).loaded);
  EXPECT_EQ(Cell(V2, u"xNome"), "Transportes Exemplo");
  for (const char16_t* key : {u"tpComp", u"vComp", u"xComp"}) EXPECT_EQ(Cell(V3, key), "");
  for (const char16_t* key : {u"nParcela", u"dVenc", u"vParcela"}) EXPECT_EQ(Cell(V4, key), "");
  EXPECT_EQ(Cell(V2, u"indPag"), "0");
  EXPECT_EQ(Cell(V5, u"codAgencia"), "1234");
}

TEST_F(HirmselaOpenTest, ADocumentWithoutInfPagOpensWithItsCellsEmptyAndGetsNone) {
  const std::string bytes = kHead + "</evPagtoOperMDFe>";
  EXPECT_EQ(OpenAndSave(bytes), bytes);
  EXPECT_EQ(opened_, LinesOf(kTitle).loaded);
  EXPECT_EQ(Cell(V1, u"qtdViagens"), "00001");
  for (const char* grid : {V2, V3, V4, V5})
    for (const GridRow& row : form_.GridByName(grid).Rows()) EXPECT_EQ(row.value, u"") << grid;
}

std::string BuiltWith(const FillIns& fillIns, const std::pair<std::string, std::u16string>* left = nullptr) {
  TForm1 form;
  for (const auto& [cell, value] : fillIns)
    if (left == nullptr || cell != *left) form.GridByName(cell.first).SetValue(cell.second, value);
  form.Click("Button10");
  return form.CurrentDocument()->OwnerDocument()->SaveToBytes();
}

std::vector<std::string> Errors(const std::string& bytes) { return SchemaErrors(bytes, "evPagtoOperMDFe_v3.00.xsd"); }

// Every fill-in is needed: without any one of them the document does not validate.
TEST(HirmselaSchema, EveryFillInIsNeeded) {
  TemporaryHome home;
  for (const auto& [cell, value] : kFillIns) {
    SCOPED_TRACE(sv::U16ToUtf8(cell.second));
    EXPECT_FALSE(Errors(BuiltWith(kFillIns, &cell)).empty());
  }
}

// The bank data is one alternative of its choice: the payment institution's
// CNPJ serves as well, and with both typed the bank and its agency, first in
// the schema, are written.
TEST(HirmselaSchema, EitherBankAlternativeValidatesAndOnlyOneIsWritten) {
  TemporaryHome home;
  FillIns institution = kFillIns;
  institution.erase({V5, u"codBanco"});
  institution.erase({V5, u"codAgencia"});
  institution[{V5, u"CNPJIPEF"}] = u"12345678000195";
  const std::string byInstitution = BuiltWith(institution);
  EXPECT_EQ(Errors(byInstitution), std::vector<std::string>{});
  EXPECT_NE(byInstitution.find("<infBanc><CNPJIPEF>12345678000195</CNPJIPEF></infBanc>"), std::string::npos);

  FillIns both = kFillIns;
  both[{V5, u"CNPJIPEF"}] = u"12345678000195";
  const std::string byBank = BuiltWith(both);
  EXPECT_EQ(Errors(byBank), std::vector<std::string>{});
  EXPECT_NE(byBank.find("<infBanc><codBanco>001</codBanco><codAgencia>1234</codAgencia></infBanc>"), std::string::npos);

  // An instalment typed in full stays, and the document still validates.
  FillIns term = kFillIns;
  term[{V2, u"indPag"}] = u"1";
  term[{V4, u"nParcela"}] = u"001";
  term[{V4, u"dVenc"}] = u"2013-03-15";
  term[{V4, u"vParcela"}] = u"10.00";
  const std::string byTerm = BuiltWith(term);
  EXPECT_EQ(Errors(byTerm), std::vector<std::string>{});
  EXPECT_NE(byTerm.find("<infPrazo><nParcela>001</nParcela>"), std::string::npos);
}

}  // namespace
}  // namespace mdfe::editor::hirmsela
