#include "signing/accesskey/check_digit.h"

#include <gtest/gtest.h>

#include <string>

#include "xmlsig/core/errors.h"

namespace mdfe::signing {
namespace {

TEST(CheckDigit, ModuloElevenWithWeightsTwoToNine) {
  struct Case {
    std::string digits, expected;
  };
  const Case cases[] = {
      {"", "0"},
      {"0", "0"},
      {"1", "9"},          // 1*2 = 2: 11 - 2
      {"5", "1"},          // 10: 11 - 10
      {"6", "0"},          // 12 % 11 = 1: 0
      {"11111111", "0"},   // 2+3+...+9 = 44 = 4*11: 0
      {"123456789", "7"},  // 9*2+8*3+...+2*9 + 1*2 = 202, 202 % 11 = 4: 7
      {"2916041122233300018158000123456789112345678", "4"},
  };
  for (const Case& c : cases) EXPECT_EQ(fncDVMDFe(c.digits), c.expected) << c.digits;
}

TEST(CheckDigit, VeryLongTextDoesNotOverflow) {
  // A plain sum of these weights would pass 2^31. Every block of eight nines
  // weighs 9 * (2+...+9) = 396 = 36 * 11, so the digit of whole blocks is 0,
  // and one more 1 (weight 2) in front of them makes it 9.
  const std::string nines(48'000'000, '9');
  EXPECT_EQ(fncDVMDFe(nines), "0");
  EXPECT_EQ(fncDVMDFe("1" + nines), "9");
}

TEST(CheckDigit, NonDigitRaisesAConversionError) {
  struct Case {
    std::string key, shown;
  };
  const Case cases[] = {
      {"12a4", "a"}, {"1 2", " "}, {"-1", "-"}, {"+1", "+"}, {"12ç", "ç"},
      {"-6  ERRO: CNPJ Inválido!", "!"},  // the walk starts at the last character
  };
  for (const Case& c : cases) {
    try {
      fncDVMDFe(c.key);
      ADD_FAILURE() << "no error for " << c.key;
    } catch (const sv::EConvertError& e) {
      EXPECT_EQ(std::string(e.what()), "'" + c.shown + "' não é um valor inteiro válido") << c.key;
    }
  }
}

}  // namespace
}  // namespace mdfe::signing
