/*
 * Tests fncGeraChave_v100 and fncDVMDFe against a set of valid default fields. Each parameterized
 * case changes the fields and expects either the error text that wins or the bare concatenation.
 * The fixed tests compare the check digit with a second, left-to-right computation and show a
 * digit failure coming back as the -1 text.
 */
#include "signing/accesskey/access_key.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include "signing/accesskey/check_digit.h"

namespace mdfe::signing {
namespace {

// Valid fields, as the editor passes them with its default grids.
struct Fields {
  // The widths add up to 2+4+14+2+3+9+1+8 = 43 characters, the key without its check digit.
  std::string cUF = "29", AAMM = "1604", CNPJ = "11222333000181", mod = "58", serie = "000",
              nMDF = "123456789", tpEmis = "1", cMDF = "12345678";
};

// Passes the fields in the order fncGeraChave_v100 takes them, which is also their order in the
// key.
std::string Generate(const Fields& f, bool dv) {
  return fncGeraChave_v100(f.cUF, f.AAMM, f.CNPJ, f.mod, f.serie, f.nMDF, f.tpEmis, f.cMDF, dv);
}

// The check digit computed another way: the weights 4 3 2 9 8 ... 2 read left
// to right over the 43 digits.
char IndependentCheckDigit(const std::string& key43) {
  // Read left to right over 43 digits, these weights equal fncDVMDFe's 2 to 9 from the right. The
  // first digit is 42 places from the end, and 42 mod 8 = 2, so its weight there is 2+2 = 4.
  static const std::string weights = "4329876543298765432987654329876543298765432";
  int sum = 0;
  for (std::size_t i = 0; i < 43; ++i) sum += (key43[i] - '0') * (weights[i] - '0');
  // A remainder of 0 or 1 gives 11 or 10, and both map to 0, as fncDVMDFe's sum < 2 rule does.
  const int dv = 11 - sum % 11;
  return static_cast<char>('0' + (dv >= 10 ? 0 : dv));
}

// These repeat the texts in kChecks byte for byte, including the two spaces after -2 to -9 and the
// single space after -10.
const char* const kNMDF = "-2  ERRO: Número do Documento Fiscal Inválido!";
const char* const kCMDF = "-3  ERRO: Código Numérico que compõe a Chave de Acesso Inválido!";
const char* const kModLength = "-4  ERRO: Modelo Inválido!";
const char* const kUF = "-5  ERRO: UF Inválida!";
const char* const kCNPJ = "-6  ERRO: CNPJ Inválido!";
const char* const kModel = "-7  ERRO: Modelo de Documento Fiscal Inválido!";
const char* const kSerie = "-8  ERRO: Série de Documento Fiscal Inválido!";
const char* const kAAMM = "-9  ERRO: Data de Documento Fiscal Inválida!";
const char* const kTpEmis = "-10 ERRO: Forma de emissão da MDF-e!";

struct FieldCase {
  const char* name;
  void (*change)(Fields&);
  const char* expected;  // an error text, or nullptr when the key is built
};

void PrintTo(const FieldCase& c, std::ostream* os) { *os << c.name; }

class AccessKeyField : public testing::TestWithParam<FieldCase> {};

// Each case changes some fields of the defaults and asks for the key both without and with a check
// digit.
TEST_P(AccessKeyField, ReportsTheFirstFailingCheck) {
  const FieldCase& c = GetParam();
  Fields f;
  c.change(f);
  const std::string result = Generate(f, false);
  if (c.expected) {
    EXPECT_EQ(result, c.expected);
    // The check digit is computed only after every check passes, so asking for it changes no
    // error.
    EXPECT_EQ(Generate(f, true), c.expected);
  } else {
    // Nothing is padded or cleaned: fields such as "+12345678", "1" or a punctuated CNPJ appear in
    // the key exactly as given.
    EXPECT_EQ(result, f.cUF + f.AAMM + f.CNPJ + f.mod + f.serie + f.nMDF + f.tpEmis + f.cMDF);
  }
}

// "0123456789" is a valid number that breaks only the nine-character limit. "é" is one character,
// so it fails the length check. For 100000000009 the zero-filled first sum is 1·5 + 9·2 = 23,
// remainder 1, digit 0; the second sum is 1·6 + 9·3 = 33, remainder 0, digit 0, so both added
// zeros match.
INSTANTIATE_TEST_SUITE_P(
    Checks, AccessKeyField,
    testing::Values(
        FieldCase{"AllValid", [](Fields&) {}, nullptr},
        // nMDF comes first, whatever else is wrong.
        FieldCase{"NMDFNotANumber", [](Fields& f) { f.nMDF = "12a"; }, kNMDF},
        FieldCase{"NMDFFirstOfAll",
                  [](Fields& f) { f = {"34", "0012", "1", "5", "", "12a", "", "x"}; }, kNMDF},
        FieldCase{"NMDFEmpty", [](Fields& f) { f.nMDF = ""; }, kNMDF},
        FieldCase{"NMDFBlank", [](Fields& f) { f.nMDF = "   "; }, kNMDF},
        FieldCase{"NMDFLeadingBlank", [](Fields& f) { f.nMDF = " 23456789"; }, kNMDF},
        FieldCase{"NMDFHexadecimal", [](Fields& f) { f.nMDF = "0x1234567"; }, kNMDF},
        FieldCase{"NMDFTooLong", [](Fields& f) { f.nMDF = "0123456789"; }, kNMDF},
        FieldCase{"NMDFOutOfRange", [](Fields& f) { f.nMDF = "99999999999"; }, kNMDF},
        FieldCase{"NMDFSigned", [](Fields& f) { f.nMDF = "+12345678"; }, nullptr},
        FieldCase{"CMDFNotANumber", [](Fields& f) { f.cMDF = "1234567X"; }, kCMDF},
        FieldCase{"CMDFTooLong", [](Fields& f) { f.cMDF = "123456789"; }, kCMDF},
        FieldCase{"ModOneCharacter", [](Fields& f) { f.mod = "5"; }, kModLength},
        FieldCase{"ModThreeCharacters", [](Fields& f) { f.mod = "058"; }, kModLength},
        FieldCase{"ModOneAccentedCharacter", [](Fields& f) { f.mod = "é"; }, kModLength},
        FieldCase{"UFNotAState", [](Fields& f) { f.cUF = "34"; }, kUF},
        FieldCase{"UFThreeCharacters", [](Fields& f) { f.cUF = "011"; }, kUF},
        FieldCase{"UFEmpty", [](Fields& f) { f.cUF = ""; }, kUF},
        FieldCase{"CNPJWrongDigit", [](Fields& f) { f.CNPJ = "11222333000182"; }, kCNPJ},
        FieldCase{"CNPJFifteenDigits", [](Fields& f) { f.CNPJ = "112223330001810"; }, kCNPJ},
        FieldCase{"CNPJNoDigits", [](Fields& f) { f.CNPJ = "abc"; }, kCNPJ},
        FieldCase{"CNPJEmpty", [](Fields& f) { f.CNPJ = ""; }, kCNPJ},
        // Punctuation is ignored by the check and stands in the key as passed.
        FieldCase{"CNPJPunctuated", [](Fields& f) { f.CNPJ = "11.222.333/0001-81"; }, nullptr},
        // Twelve digits are checked as if followed by two zeros.
        FieldCase{"CNPJTwelveDigitsZeroChecks", [](Fields& f) { f.CNPJ = "100000000009"; },
                  nullptr},
        FieldCase{"CNPJTwelveDigits", [](Fields& f) { f.CNPJ = "112223330001"; }, kCNPJ},
        FieldCase{"ModelUnknown", [](Fields& f) { f.mod = "99"; }, kModel},
        FieldCase{"ModelCaseMatters", [](Fields& f) { f.mod = "2b"; }, kModel},
        FieldCase{"ModelOtherKnown", [](Fields& f) { f.mod = "2B"; }, nullptr},
        FieldCase{"SerieEmpty", [](Fields& f) { f.serie = ""; }, kSerie},
        FieldCase{"SerieTooLong", [](Fields& f) { f.serie = "1234"; }, kSerie},
        FieldCase{"SerieNotANumber", [](Fields& f) { f.serie = "1A"; }, kSerie},
        FieldCase{"SerieShort", [](Fields& f) { f.serie = "1"; }, nullptr},
        FieldCase{"AAMMNoYear", [](Fields& f) { f.AAMM = "0012"; }, kAAMM},
        FieldCase{"AAMMMonth13", [](Fields& f) { f.AAMM = "2413"; }, kAAMM},
        FieldCase{"AAMMMonth0", [](Fields& f) { f.AAMM = "2400"; }, kAAMM},
        FieldCase{"AAMMFiveCharacters", [](Fields& f) { f.AAMM = "24120"; }, kAAMM},
        FieldCase{"AAMMLetters", [](Fields& f) { f.AAMM = "24AB"; }, kAAMM},
        FieldCase{"AAMMValid", [](Fields& f) { f.AAMM = "2412"; }, nullptr},
        FieldCase{"TpEmisEmpty", [](Fields& f) { f.tpEmis = ""; }, kTpEmis},
        FieldCase{"TpEmisTooLong", [](Fields& f) { f.tpEmis = "12"; }, kTpEmis},
        FieldCase{"TpEmisNotANumber", [](Fields& f) { f.tpEmis = "a"; }, kTpEmis}),
    [](const testing::TestParamInfo<FieldCase>& p) { return std::string(p.param.name); });

TEST(AccessKey, KeyOfValidFieldsCarriesTheRightCheckDigit) {
  const Fields f;
  const std::string key43 = Generate(f, false);
  // The default fields concatenated: 43 characters with no check digit.
  ASSERT_EQ(key43, "2916041122233300018158000123456789112345678");
  const std::string key44 = Generate(f, true);
  ASSERT_EQ(key44.size(), key43.size() + 1);
  EXPECT_EQ(key44.substr(0, 43), key43);
  // Checked against the second computation here and against a literal below, so a change to either
  // weight scheme fails this test.
  EXPECT_EQ(key44.back(), IndependentCheckDigit(key43));
  EXPECT_EQ(key44, "29160411222333000181580001234567891123456784");
}

TEST(AccessKey, CheckDigitOfRealShapedKeysGivesTheirLastDigit) {
  // Keys of three states, each built from valid fields.
  const std::string keys[] = {
      "29160411222333000181580001234567891123456784",
      "35191211222333000181580010000000011000000016",
      "43170411222333000181589999999999999876543217",
  };
  for (const std::string& key : keys) {
    // fncDVMDFe over the first 43 characters must reproduce the 44th.
    EXPECT_EQ(fncDVMDFe(key.substr(0, 43)), key.substr(43)) << key;
    EXPECT_EQ(key.back(), IndependentCheckDigit(key.substr(0, 43))) << key;
  }
}

TEST(AccessKey, CheckDigitThatFailsBecomesTheGeneralError) {
  // The punctuated CNPJ passes its check, but a key with punctuation has no
  // check digit: the failure is reported with its message, not thrown.
  Fields f;
  f.CNPJ = "11.222.333/0001-81";
  // fncDVMDFe reads from the right, so the first non-digit it meets is the '-' of "0001-81", not
  // an earlier '/' or '.'.
  EXPECT_EQ(Generate(f, true),
            "-1 ERRO: Erro durante o processo de geração da chave de acesso. Verifique: "
            "'-' não é um valor inteiro válido");
}

}  // namespace
}  // namespace mdfe::signing
