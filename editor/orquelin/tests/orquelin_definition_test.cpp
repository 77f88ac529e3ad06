// The MDF-e editor's default grids make one consistent, valid sample
// manifest: the Id is the access key of the key fields, and every sample
// number carries its right check digits.
#include "editor/orquelin/orquelin_definition.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "editor/template/editor_form.h"
#include "signing/accesskey/access_key.h"
#include "signing/accesskey/check_digit.h"
#include "signing/accesskey/key_validators.h"
#include "xmlsig/core/text.h"

namespace mdfe::editor::orquelin {
namespace {

// Reads a cell of the form's grids as UTF-8, the form the signing functions take.
std::string Cell(const EditorForm& form, const char* grid, const char16_t* key) {
  return sv::U16ToUtf8(form.GridByName(grid).Value(key));
}

// Each test gets a fresh form built from the definition, so every cell holds its default.
class OrquelinDefinitionTest : public ::testing::Test {
protected:
  EditorForm form_{OrquelinDefinition()};
};

TEST_F(OrquelinDefinitionTest, TheSampleIdIsTheKeyOfTheSampleFields) {
  // The year-month and series go in as literals; the final true asks for the check digit, so the
  // 44-character key is 43 digits plus that digit.
  const std::string key = signing::fncGeraChave_v100(
      Cell(form_, "ValueListEditor3", u"CUF"), "1604", Cell(form_, "ValueListEditor4", u"CNPJ"),
      Cell(form_, "ValueListEditor3", u"Mod_"), "000", Cell(form_, "ValueListEditor3", u"NMDF"),
      Cell(form_, "ValueListEditor3", u"TpEmis"), Cell(form_, "ValueListEditor3", u"CMDF"), true);
  ASSERT_EQ(key.size(), 44u) << key;
  EXPECT_EQ("MDFe" + key, Cell(form_, "ValueListEditor2", u"Id"));
  // substr(43) is the key's last character, its check digit.
  EXPECT_EQ(key.substr(43), Cell(form_, "ValueListEditor3", u"CDV"));
}

TEST_F(OrquelinDefinitionTest, SampleNumbersCarryRightCheckDigits) {
  for (const auto& [grid, key] : {std::pair{"ValueListEditor4", u"CNPJ"}, {"ValueListEditor31", u"CNPJ"},
                                  {"ValueListEditor32", u"CNPJ"}, {"ValueListEditor14", u"CNPJ"}})
    EXPECT_TRUE(signing::fncValidaCNPJ(Cell(form_, grid, key))) << grid;
  EXPECT_EQ(Cell(form_, "ValueListEditor4", u"IE"), Cell(form_, "ValueListEditor4", u"CNPJ"));
  EXPECT_EQ(Cell(form_, "ValueListEditor4", u"XFant"), Cell(form_, "ValueListEditor4", u"XNome"));
  // For each carried document key, positions 20 and 21 hold the model given beside it, positions 6
  // to 19 hold a valid CNPJ, and the last digit is fncDVMDFe of the first 43.
  for (const auto& [grid, key, model] : {std::tuple{"ValueListEditor10", u"ChCTe", "57"},
                                         {"ValueListEditor15", u"ChNFe", "55"},
                                         {"ValueListEditor17", u"ChMDFe", "58"}}) {
    const std::string k = Cell(form_, grid, key);
    ASSERT_EQ(k.size(), 44u) << grid;
    EXPECT_EQ(k.substr(20, 2), model) << grid;
    EXPECT_TRUE(signing::fncValidaCNPJ(k.substr(6, 14))) << grid;
    EXPECT_EQ(signing::fncDVMDFe(k.substr(0, 43)), k.substr(43)) << grid;
  }
  // These sample values are checked for length only, not content.
  EXPECT_EQ(Cell(form_, "ValueListEditor15", u"SegCodBarra").size(), 36u);
  EXPECT_EQ(Cell(form_, "ValueListEditor16", u"NLacre").size(), 19u);
  EXPECT_EQ(Cell(form_, "ValueListEditor6", u"CEP").size(), 8u);
}

}  // namespace
}  // namespace mdfe::editor::orquelin
