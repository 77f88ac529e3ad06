// The MDF-e editor's window as data: its texts, its 38 grids with their keys
// in order, and defaults that make one consistent, valid sample manifest.
#include "editor/orquelin/orquelin_definition.h"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "editor/template/editor_form.h"
#include "signing/accesskey/access_key.h"
#include "signing/accesskey/check_digit.h"
#include "signing/accesskey/key_validators.h"
#include "xmlsig/core/text.h"

namespace mdfe::editor::orquelin {
namespace {

using Keys = std::vector<std::u16string>;

const std::map<std::string, Keys>& ExpectedKeys() {
  static const Keys kUnitTransp{u"TpUnidTransp", u"IdUnidTransp", u"QtdRat"};
  static const Keys kUnitCarga{u"TpUnidCarga", u"IdUnidCarga", u"QtdRat"};
  static const Keys kLacre{u"NLacre"};
  static const Keys kPeri{u"NONU", u"XNomeAE", u"XClaRisco", u"GrEmb", u"QTotProd", u"QVolTipo"};
  static const Keys kLocal{u"CEP", u"Latitude", u"Longitude"};
  static const std::map<std::string, Keys> keys = {
      {"ValueListEditor2", {u"Versao", u"Id"}},
      {"ValueListEditor3", {u"CUF", u"TpAmb", u"TpEmit", u"TpTransp", u"Mod_", u"Serie", u"NMDF", u"CMDF", u"CDV",
                            u"Modal", u"DhEmi", u"TpEmis", u"ProcEmi", u"VerProc", u"UFIni", u"UFFim",
                            u"DhIniViagem", u"IndCanalVerde"}},
      {"ValueListEditor1", {u"CMunCarrega", u"XMunCarrega"}},
      {"ValueListEditor5", {u"UFPer"}},
      {"ValueListEditor4", {u"CNPJ", u"IE", u"XNome", u"XFant"}},
      {"ValueListEditor6",
       {u"XLgr", u"Nro", u"XCpl", u"XBairro", u"CMun", u"XMun", u"CEP", u"UF", u"Fone", u"Email"}},
      {"ValueListEditor8", {u"VersaoModal"}},
      {"ValueListEditor9", {u"CMunDescarga", u"XMunDescarga"}},
      {"ValueListEditor10", {u"ChCTe", u"SegCodBarra", u"IndReentrega"}},
      {"ValueListEditor7", kUnitTransp},
      {"ValueListEditor16", kLacre},
      {"ValueListEditor18", kUnitCarga},
      {"ValueListEditor19", kLacre},
      {"ValueListEditor28", kPeri},
      {"ValueListEditor15", {u"ChNFe", u"SegCodBarra"}},
      {"ValueListEditor13", kUnitTransp},
      {"ValueListEditor20", kLacre},
      {"ValueListEditor21", kUnitCarga},
      {"ValueListEditor22", kLacre},
      {"ValueListEditor29", kPeri},
      {"ValueListEditor17", {u"ChMDFe", u"IndReentrega"}},
      {"ValueListEditor23", kUnitTransp},
      {"ValueListEditor24", kLacre},
      {"ValueListEditor25", kUnitCarga},
      {"ValueListEditor26", kLacre},
      {"ValueListEditor30", kPeri},
      {"ValueListEditor33", {u"NApol", u"NAver"}},
      {"ValueListEditor31", {u"RespSeg", u"CNPJ", u"CPF"}},
      {"ValueListEditor32", {u"XSeg", u"CNPJ"}},
      {"ValueListEditor36", {u"TpCarga", u"XProd", u"CEAN", u"NCM"}},
      {"ValueListEditor37", kLocal},
      {"ValueListEditor38", kLocal},
      {"ValueListEditor11", {u"QCTe", u"QNFe", u"QMDFe", u"VCarga", u"CUnid", u"QCarga"}},
      {"ValueListEditor12", kLacre},
      {"ValueListEditor14", {u"CNPJ", u"CPF"}},
      {"ValueListEditor27", {u"InfAdFisco", u"InfCpl"}},
      {"ValueListEditor34", {u"CNPJ", u"xContato", u"email", u"fone", u"idCSRT", u"hashCSRT"}},
      {"ValueListEditor35", {u"qrCodMDFe"}},
  };
  return keys;
}

std::string Cell(const EditorForm& form, const char* grid, const char16_t* key) {
  return sv::U16ToUtf8(form.GridByName(grid).Value(key));
}

class OrquelinDefinitionTest : public ::testing::Test {
protected:
  EditorForm form_{OrquelinDefinition()};
};

TEST_F(OrquelinDefinitionTest, TextsOfTheProgram) {
  const EditorDefinition& d = form_.Definition();
  EXPECT_EQ(d.title, "Cancelamento de MDF-e");
  EXPECT_EQ(d.fileSuffix, "-MDFe.xml");
  EXPECT_EQ(d.versionLabel, "Formatado para PL_MDFe_100");
  EXPECT_EQ(d.saveTexts.successPrefix, " - Arquivo de Manifesto Eletrônico de Documento Fiscal (");
  EXPECT_EQ(d.saveTexts.failureLine, " - Erro ao tentar Salvar o Manifesto Eletrônico de Documento Fiscal!");
  EXPECT_TRUE(d.saveDialog.filter.empty() && d.saveDialog.startFolder.empty() && d.openDialog.filter.empty());
  EXPECT_EQ(form_.PageCount(), 2);
  EXPECT_EQ(form_.PageCaption(1), "MDFe");
  EXPECT_EQ(form_.CurrentPage(), 1);
}

TEST_F(OrquelinDefinitionTest, ThirtyEightGridsWithTheirKeysInOrder) {
  ASSERT_EQ(form_.Grids().size(), 38u);
  for (const ValueListGrid& grid : form_.Grids()) {
    const auto it = ExpectedKeys().find(grid.Name());
    ASSERT_NE(it, ExpectedKeys().end()) << grid.Name();
    Keys keys;
    for (const GridRow& row : grid.Rows()) keys.push_back(row.key);
    EXPECT_EQ(keys, it->second) << grid.Name();
  }
}

TEST_F(OrquelinDefinitionTest, LiteralDefaultsStandAsTheProgramHasThem) {
  struct Default {
    const char* grid;
    const char16_t* key;
    const char* value;
  };
  const Default defaults[] = {
      {"ValueListEditor2", u"Versao", "3.00"},        {"ValueListEditor3", u"CUF", "29"},
      {"ValueListEditor3", u"Mod_", "58"},            {"ValueListEditor3", u"Serie", "0"},
      {"ValueListEditor3", u"NMDF", "123456789"},     {"ValueListEditor3", u"CMDF", "12345678"},
      {"ValueListEditor3", u"CDV", "1"},              {"ValueListEditor3", u"DhEmi", "12/04/2016 18:00:00"},
      {"ValueListEditor3", u"DhIniViagem", "15/12/2016 17:00:05"},
      {"ValueListEditor3", u"UFIni", "EX"},           {"ValueListEditor3", u"VerProc", "1.00"},
      {"ValueListEditor1", u"CMunCarrega", "2927408"}, {"ValueListEditor6", u"CMun", "9999999"},
      {"ValueListEditor9", u"XMunDescarga", "Camacari"}, {"ValueListEditor10", u"SegCodBarra", ""},
      {"ValueListEditor28", u"XClaRisco", "33 (produto altamente inflamável)"},
      {"ValueListEditor29", u"QVolTipo", "120LT"},    {"ValueListEditor30", u"GrEmb", "TANQUE"},
      {"ValueListEditor18", u"TpUnidCarga", "4"},     {"ValueListEditor25", u"TpUnidCarga", "2"},
      {"ValueListEditor24", u"NLacre", "0"},          {"ValueListEditor33", u"NApol", "15465144647874"},
      {"ValueListEditor11", u"CUnid", "01"},          {"ValueListEditor11", u"QCarga", "1200"},
      {"ValueListEditor12", u"NLacre", "AKUX10019KX"}, {"ValueListEditor27", u"InfCpl", "2"},
      {"ValueListEditor35", u"qrCodMDFe", ""},        {"ValueListEditor36", u"TpCarga", ""},
  };
  for (const Default& d : defaults) EXPECT_EQ(Cell(form_, d.grid, d.key), d.value) << d.grid;
}

TEST_F(OrquelinDefinitionTest, TheSampleIdIsTheKeyOfTheSampleFields) {
  const std::string key = signing::fncGeraChave_v100(
      Cell(form_, "ValueListEditor3", u"CUF"), "1604", Cell(form_, "ValueListEditor4", u"CNPJ"),
      Cell(form_, "ValueListEditor3", u"Mod_"), "000", Cell(form_, "ValueListEditor3", u"NMDF"),
      Cell(form_, "ValueListEditor3", u"TpEmis"), Cell(form_, "ValueListEditor3", u"CMDF"), true);
  ASSERT_EQ(key.size(), 44u) << key;
  EXPECT_EQ("MDFe" + key, Cell(form_, "ValueListEditor2", u"Id"));
  EXPECT_EQ(key.substr(43), Cell(form_, "ValueListEditor3", u"CDV"));
}

TEST_F(OrquelinDefinitionTest, SampleNumbersCarryRightCheckDigits) {
  for (const auto& [grid, key] : {std::pair{"ValueListEditor4", u"CNPJ"}, {"ValueListEditor31", u"CNPJ"},
                                  {"ValueListEditor32", u"CNPJ"}, {"ValueListEditor14", u"CNPJ"}})
    EXPECT_TRUE(signing::fncValidaCNPJ(Cell(form_, grid, key))) << grid;
  EXPECT_EQ(Cell(form_, "ValueListEditor4", u"IE"), Cell(form_, "ValueListEditor4", u"CNPJ"));
  EXPECT_EQ(Cell(form_, "ValueListEditor4", u"XFant"), Cell(form_, "ValueListEditor4", u"XNome"));
  for (const auto& [grid, key, model] : {std::tuple{"ValueListEditor10", u"ChCTe", "57"},
                                         {"ValueListEditor15", u"ChNFe", "55"},
                                         {"ValueListEditor17", u"ChMDFe", "58"}}) {
    const std::string k = Cell(form_, grid, key);
    ASSERT_EQ(k.size(), 44u) << grid;
    EXPECT_EQ(k.substr(20, 2), model) << grid;
    EXPECT_TRUE(signing::fncValidaCNPJ(k.substr(6, 14))) << grid;
    EXPECT_EQ(signing::fncDVMDFe(k.substr(0, 43)), k.substr(43)) << grid;
  }
  EXPECT_EQ(Cell(form_, "ValueListEditor15", u"SegCodBarra").size(), 36u);
  EXPECT_EQ(Cell(form_, "ValueListEditor16", u"NLacre").size(), 19u);
  EXPECT_EQ(Cell(form_, "ValueListEditor6", u"CEP").size(), 8u);
}

}  // namespace
}  // namespace mdfe::editor::orquelin
