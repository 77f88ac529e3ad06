// Hirmsela headless: what every event builder does, the checks of its cells,
// the payment block "1. Novo" always makes, "Abrir" reading the first of
// each list and adding none, and the default document against the
// published schema.
#include "events/hirmsela/tform1.h"

#include <gtest/gtest.h>

#include <map>
#include <string>

#include "events/testing/event_program_tests.h"

namespace mdfe::editor::hirmsela {

using namespace events::testing;

constexpr const char* kTitle = "Pagamento Operação MDF-e";

struct HirmselaProgram {
  using Form = TForm1;
  static constexpr const char* kFolder = "hirmsela";
  static constexpr const char* kRoot = "evPagtoOperMDFe";
  static constexpr const char* kTitle = hirmsela::kTitle;
  static constexpr const char* kSuffix = "-CancelarMDFeEnvio.xml";
  static constexpr bool kNotaFiscalTexts = true;
  static constexpr bool kXmlDialogAtHome = true;
  static std::vector<const FieldTableView*> Tables(const Form& form) { return {&form.Table()}; }
};

}  // namespace mdfe::editor::hirmsela

namespace mdfe::editor::events::testing {
INSTANTIATE_TYPED_TEST_SUITE_P(Hirmsela, EventProgramTest, hirmsela::HirmselaProgram);
}

namespace mdfe::editor::hirmsela {
namespace {

constexpr const char* V77 = "ValueListEditor77";
constexpr const char* V1 = "ValueListEditor1";
constexpr const char* V2 = "ValueListEditor2";
constexpr const char* V3 = "ValueListEditor3";
constexpr const char* V4 = "ValueListEditor4";
constexpr const char* V5 = "ValueListEditor5";

class HirmselaCells : public ::testing::TestWithParam<EditedCell> {
protected:
  TemporaryHome home_;
  platform::ScopedClock clock_{std::make_shared<platform::FixedClock>(TestNow())};
  TForm1 form_;
};

TEST_P(HirmselaCells, AreCheckedByKindAndLength) { ExpectEditedCell(form_, GetParam(), kTitle); }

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
        EditedCell{"CPFLosesDashesAndIsCutTo11", V2, u"CPF", "123.456.789-09", "123.456.789", "2 CPF=123.456.789", ""},
        EditedCell{"CNPJIsCutTo14", V2, u"CNPJ", "11.222.333/0001-81", "11.222.3330001", "2 CNPJ=11.222.3330001", ""},
        EditedCell{"IdEstrangeiroCutTo20", V2, u"idEstrangeiro", "PASSAPORTE-AB1234567890", "PASSAPORTE-AB1234567",
                   "2 idEstrangeiro=PASSAPORTE-AB1234567", ""},
        EditedCell{"VContratoReadsADecimalComma", V2, u"vContrato", "R$ 1585,40", "1585.40", "2 vContrato=1585.40", ""},
        EditedCell{"IndPagCutTo1", V2, u"indPag", "10", "1", "2 indPag=1", ""},
        EditedCell{"TpCompCutTo2", V3, u"tpComp", "045", "04", "3 tpComp=04", ""},
        EditedCell{"XCompLosesAccents", V3, u"xComp", "Pedágio", "Pedagio", "3 xComp=Pedagio", ""},
        EditedCell{"EmptyXCompWritesNoElement", V3, u"xComp", "", "", "3 vComp=10", "3 xComp="},
        EditedCell{"NParcelaCutTo3", V4, u"nParcela", "0012", "001", "3 nParcela=001", ""},
        // The due date is text: written as typed, cut to 10.
        EditedCell{"DVencIsTextCutTo10", V4, u"dVenc", "2013-03-15T00:00", "2013-03-15", "3 dVenc=2013-03-15", ""},
        EditedCell{"VParcelaLosesLetters", V4, u"vParcela", "1085.40 reais", "1085.40", "3 vParcela=1085.40", ""},
        EditedCell{"CodBancoMakesInfBancAndIsCutTo5", V5, u"codBanco", "001-9 BB", "001-9", "3 codBanco=001-9", ""},
        EditedCell{"CodAgenciaCutTo10", V5, u"codAgencia", "12345-6 centro", "12345-6 ce", "3 codAgencia=12345-6 ce", ""},
        EditedCell{"CNPJIPEFLosesSigns", V5, u"CNPJIPEF", "12.345.678/0001-95", "12.345.6780001",
                   "3 CNPJIPEF=12.345.6780001", ""}),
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
  platform::ScopedClock clock_{std::make_shared<platform::FixedClock>(TestNow())};
  editor::testing::ScriptedFormPort port_;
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

// The fill-ins that make the default document valid: each is a default
// that alone keeps it from validating.
const std::map<std::pair<std::string, std::u16string>, std::u16string> kFillIns = {
    {{V1, u"qtdViagens"}, u"00001"},  // the trips are five digits
    {{V1, u"nroViagem"}, u"00001"},
    {{V2, u"vContrato"}, u"10.00"},   // empty by default, required
    {{V2, u"indPag"}, u"0"},
    {{V4, u"nParcela"}, u"001"},      // the infPrazo "1. Novo" always makes needs all three
    {{V4, u"dVenc"}, u"2013-03-15"},
    {{V4, u"vParcela"}, u"10.00"},
    {{V5, u"codBanco"}, u"001"},      // infBanc is required: a bank and its agency, or CNPJIPEF
    {{V5, u"codAgencia"}, u"1234"},
};

std::vector<std::string> ErrorsWithFillIns(const std::pair<std::string, std::u16string>* left) {
  TForm1 form;
  for (const auto& [cell, value] : kFillIns)
    if (left == nullptr || cell != *left) form.GridByName(cell.first).SetValue(cell.second, value);
  form.Click("Button10");
  return SchemaErrors(form.CurrentDocument()->OwnerDocument()->SaveToBytes(), "evPagtoOperMDFe_v3.00.xsd");
}

TEST(HirmselaSchema, TheDefaultDocumentIsValidOnlyWithEveryFillIn) {
  TemporaryHome home;
  TForm1 form;
  form.Click("Button10");
  const std::vector<std::string> defaults =
      SchemaErrors(form.CurrentDocument()->OwnerDocument()->SaveToBytes(), "evPagtoOperMDFe_v3.00.xsd");
  ASSERT_EQ(defaults.size(), 3u) << ::testing::PrintToString(defaults);
  EXPECT_NE(defaults[0].find("qtdViagens': [facet 'pattern'] The value '1'"), std::string::npos) << defaults[0];
  EXPECT_NE(defaults[1].find("nroViagem': [facet 'pattern'] The value '1'"), std::string::npos) << defaults[1];
  EXPECT_NE(defaults[2].find("infPrazo': This element is not expected"), std::string::npos) << defaults[2];

  EXPECT_EQ(ErrorsWithFillIns(nullptr), std::vector<std::string>{});
  for (const auto& [cell, value] : kFillIns) {
    SCOPED_TRACE(sv::U16ToUtf8(cell.second));
    EXPECT_FALSE(ErrorsWithFillIns(&cell).empty());
  }
}

}  // namespace
}  // namespace mdfe::editor::hirmsela
