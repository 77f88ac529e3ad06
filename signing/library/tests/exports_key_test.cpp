// The access-key exports as a host calls them.
#include <gtest/gtest.h>

#include <string>

#include "selvarin.h"

namespace {

// These defaults together give kSampleKey, so each case changes only the field it tests.
struct Fields {
  const char *cUF = "35", *AAMM = "2512", *CNPJ = "11222333000181", *mod = "58", *serie = "001",
             *nMDF = "000000123", *tpEmis = "1", *cMDF = "12345678";
};

// 35, 2512, the CNPJ, 58, 001, 000000123, 1 and 12345678 joined unpadded: 2+4+14+2+3+9+1+8 = 43
// digits.
constexpr const char* kSampleKey = "3525121122233300018158001000000123112345678";  // 43 digits

// The status check does not stop the test, so a failed call still returns a readable text for the
// comparison.
std::string Key(const Fields& f, bool dv) {
  const char* result = nullptr;
  EXPECT_EQ(fncGeraChave_v100(f.cUF, f.AAMM, f.CNPJ, f.mod, f.serie, f.nMDF, f.tpEmis, f.cMDF, dv ? 1 : 0, &result),
            SELVARIN_OK);
  return result ? result : "<no result>";
}

// Each code is padded with blanks to four characters before ERRO; -10 fills all four.
TEST(AccessKeyExport, ChecksTheFieldsInOrder) {
  const std::string n = "-2  ERRO: Número do Documento Fiscal Inválido!";
  const std::string c = "-3  ERRO: Código Numérico que compõe a Chave de Acesso Inválido!";
  const std::string m4 = "-4  ERRO: Modelo Inválido!";
  const std::string uf = "-5  ERRO: UF Inválida!";
  const std::string cnpj = "-6  ERRO: CNPJ Inválido!";
  const std::string m7 = "-7  ERRO: Modelo de Documento Fiscal Inválido!";
  const std::string serie = "-8  ERRO: Série de Documento Fiscal Inválido!";
  const std::string aamm = "-9  ERRO: Data de Documento Fiscal Inválida!";
  const std::string tp = "-10 ERRO: Forma de emissão da MDF-e!";
  const std::string valid = kSampleKey;

  struct Case {
    const char* name;
    Fields fields;
    std::string expected;
  };
  // Starts from the default fields and applies one change, so each case states only the field
  // under test.
  auto with = [](auto change) {
    Fields f;
    change(f);
    return f;
  };
  // The case with every field wrong still gets the nMDF error, so nMDF is checked first. Accepted
  // fields enter the key exactly as given: a signed nMDF and a punctuated CNPJ appear verbatim,
  // because nothing is padded or stripped. mod 5 gives -4 while 99 and 2b give -7, so a wrong
  // length and an unknown code are separate errors.
  const Case cases[] = {
      {"all valid", {}, valid},
      {"nMDF 12a wins over every other error",
       {"34", "0012", "1", "5", "", "12a", "", ""}, n},
      {"nMDF longer than 9", with([](Fields& f) { f.nMDF = "1234567890"; }), n},
      {"nMDF with a blank", with([](Fields& f) { f.nMDF = " 123"; }), n},
      {"nMDF in hexadecimal", with([](Fields& f) { f.nMDF = "$7B"; }), n},
      {"nMDF with a sign", with([](Fields& f) { f.nMDF = "+00000123"; }), valid.substr(0, 25) + "+00000123" + "112345678"},
      {"cMDF not a number", with([](Fields& f) { f.cMDF = "1234567x"; }), c},
      {"cMDF longer than 8", with([](Fields& f) { f.cMDF = "123456789"; }), c},
      {"mod 5", with([](Fields& f) { f.mod = "5"; }), m4},
      {"mod 99", with([](Fields& f) { f.mod = "99"; }), m7},
      {"mod 2b (case matters)", with([](Fields& f) { f.mod = "2b"; }), m7},
      {"cUF 34", with([](Fields& f) { f.cUF = "34"; }), uf},
      {"cUF 011", with([](Fields& f) { f.cUF = "011"; }), uf},
      {"CNPJ with punctuation stands in the key",
       with([](Fields& f) { f.CNPJ = "11.222.333/0001-81"; }), "352512" "11.222.333/0001-81" "58001000000123112345678"},
      {"CNPJ of 12 digits, both check digits 0", with([](Fields& f) { f.CNPJ = "112223330019"; }),
       "352512" "112223330019" "58001000000123112345678"},
      {"CNPJ of 12 digits otherwise", with([](Fields& f) { f.CNPJ = "112223330001"; }), cnpj},
      {"CNPJ wrong check digit", with([](Fields& f) { f.CNPJ = "11222333000182"; }), cnpj},
      {"CNPJ without digits", with([](Fields& f) { f.CNPJ = "./-"; }), cnpj},
      {"CNPJ longer than 14 digits", with([](Fields& f) { f.CNPJ = "112223330001810"; }), cnpj},
      {"CNPJ empty", with([](Fields& f) { f.CNPJ = ""; }), cnpj},
      {"serie empty", with([](Fields& f) { f.serie = ""; }), serie},
      {"serie 1234", with([](Fields& f) { f.serie = "1234"; }), serie},
      {"AAMM 0012", with([](Fields& f) { f.AAMM = "0012"; }), aamm},
      {"AAMM 2413", with([](Fields& f) { f.AAMM = "2413"; }), aamm},
      {"AAMM 2412", with([](Fields& f) { f.AAMM = "2412"; }), "352412" + valid.substr(6)},
      {"tpEmis empty", with([](Fields& f) { f.tpEmis = ""; }), tp},
      {"tpEmis longer than 1", with([](Fields& f) { f.tpEmis = "12"; }), tp},
      {"NULL is empty text", with([](Fields& f) { f.tpEmis = nullptr; }), tp},
  };
  // DV is passed as 0, so every expected text is either the bare key or an error.
  for (const Case& k : cases) EXPECT_EQ(Key(k.fields, false), k.expected) << k.name;
}

TEST(AccessKeyExport, CheckDigitIsAppendedOnRequest) {
  // The check digit of kSampleKey is 0, which makes a key of 44 characters.
  const std::string key = Key({}, true);
  EXPECT_EQ(key, std::string(kSampleKey) + "0");
  EXPECT_EQ(key.size(), 44u);
  // Errors are never followed by a digit.
  Fields bad;
  bad.cUF = "99";
  EXPECT_EQ(Key(bad, true), "-5  ERRO: UF Inválida!");
}

TEST(AccessKeyExport, CheckDigit) {
  // The two 43-digit keys differ in nMDF and cMDF but both have check digit 0. A NULL key counts
  // as empty text and also gives 0.
  const std::pair<const char*, const char*> cases[] = {
      {kSampleKey, "0"},
      {"3525121122233300018158001000000124187654321", "0"},
      {"", "0"},
      {"0", "0"},
      {"1", "9"},   // 1 x 2 = 2, remainder 2
      {"5", "1"},   // 10, remainder 10
      {"6", "0"},   // 12, remainder 1
      {nullptr, "0"},
  };
  for (const auto& [key, digit] : cases) {
    const char* result = nullptr;
    ASSERT_EQ(fncDVMDFe(key, &result), SELVARIN_OK) << (key ? key : "NULL");
    EXPECT_STREQ(result, digit) << (key ? key : "NULL");
  }
}

TEST(AccessKeyExport, StatusOfCallsThatCannotComplete) {
  // Set beforehand so the test can show that a failing call leaves the result pointer as the
  // caller set it.
  const char* result = "untouched";
  EXPECT_EQ(fncDVMDFe("12a4", &result), SELVARIN_E_UNEXPECTED);  // no digit: the exception of the conversion
  EXPECT_STREQ(result, "untouched");
  // Both key exports refuse a NULL result pointer with the unexpected status, even when the fields
  // are valid.
  EXPECT_EQ(fncDVMDFe("1", nullptr), SELVARIN_E_UNEXPECTED);
  EXPECT_EQ(fncGeraChave_v100("35", "2512", "11222333000181", "58", "001", "000000123", "1", "12345678", 1, nullptr),
            SELVARIN_E_UNEXPECTED);
}

TEST(AccessKeyExport, ResultStaysUntilTheNextCallOfThatExport) {
  const char* key = nullptr;
  const char* digit = nullptr;
  Fields f;
  ASSERT_EQ(fncGeraChave_v100(f.cUF, f.AAMM, f.CNPJ, f.mod, f.serie, f.nMDF, f.tpEmis, f.cMDF, 0, &key), SELVARIN_OK);
  ASSERT_EQ(fncDVMDFe(key, &digit), SELVARIN_OK);  // the key is the argument of the next call, as the editor does
  // The key still reads correctly after the other export has run, because each export keeps its
  // own result.
  EXPECT_STREQ(key, kSampleKey);
  EXPECT_STREQ(digit, "0");
}

}  // namespace
