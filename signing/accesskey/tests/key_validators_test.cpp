/*
 * Checks each access-key field validator against a table of texts and the answers it must give.
 * ExpectAll runs one validator over its cases and labels every failure with the validator and the
 * text. Tables checks that the UF and model code lists hold no duplicates and that each listed
 * code passes its own validator.
 */
#include "signing/accesskey/key_validators.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

namespace mdfe::signing {
namespace {

struct ValidatorCase {
  std::string text;
  bool expected;
};

// The name is passed separately because a function pointer carries none; it only labels the
// failure output.
void ExpectAll(bool (*validator)(std::string_view), const char* name,
               std::initializer_list<ValidatorCase> cases) {
  for (const ValidatorCase& c : cases)
    EXPECT_EQ(validator(c.text), c.expected) << name << "(\"" << c.text << "\")";
}

TEST(KeyValidators, Tables) {
  // A set drops duplicates, so a size of 27 means kUFCodes holds 27 distinct codes; the model
  // table holds 30.
  EXPECT_EQ(std::set<std::string_view>(kUFCodes.begin(), kUFCodes.end()).size(), 27u);
  EXPECT_EQ(std::set<std::string_view>(kModelCodes.begin(), kModelCodes.end()).size(), 30u);
  for (const std::string_view code : kUFCodes) EXPECT_TRUE(fncValidaUF(code)) << code;
  for (const std::string_view code : kModelCodes) EXPECT_TRUE(fncValidaModelo(code)) << code;
}

TEST(KeyValidators, Numero) {
  // A whole decimal integer with an optional sign that fits in a signed 32-bit int: 2147483647
  // passes and 2147483648 fails; blanks, hex, a lone sign and non-ASCII digits fail.
  ExpectAll(fncValidaNumero, "fncValidaNumero",
            {{"0", true}, {"123456789", true}, {"+5", true}, {"-5", true},
             {"2147483647", true}, {"2147483648", false}, {"", false}, {"  ", false},
             {"12a", false}, {" 12", false}, {"12 ", false}, {"0x10", false}, {"1.0", false},
             {"+", false}, {"١٢", false}});
}

TEST(KeyValidators, UF) {
  ExpectAll(fncValidaUF, "fncValidaUF",
            {{"29", true}, {"53", true}, {"34", false}, {"011", false}, {"2", false},
             {"", false}, {" 29", false}, {"29 ", false}, {"ab", false}});
}

// Only the digits and their count matter, so punctuation and outer blanks pass; 12 digits pass
// only when both check digits are 0.
TEST(KeyValidators, CNPJ) {
  ExpectAll(fncValidaCNPJ, "fncValidaCNPJ",
            {{"11222333000181", true},
             {"12345678000195", true},
             {"11.222.333/0001-81", true},     // only the digits count
             {" 11222333000181 ", true},
             {"11222333000182", false},        // second check digit wrong
             {"11222333000191", false},        // first check digit wrong
             {"100000000009", true},           // 12 digits, both check digits 0
             {"112223330001", false},          // 12 digits, check digits not 0
             {"112223330001810", false},       // more digits than a CNPJ has
             {"11.222.333/0001-810", false},
             {"abc", false},                   // no digits at all
             {"./-", false},
             {"", false},
             {"   ", false}});
}

TEST(KeyValidators, Modelo) {
  ExpectAll(fncValidaModelo, "fncValidaModelo",
            {{"58", true}, {"55", true}, {"09", true}, {"2B", true}, {"2b", false},
             {"99", false}, {"5", false}, {"058", false}, {"", false}, {" 58", false},
             {"  ", false}});
}

// Year then month: month 13 or 00 fails, and so does year 00.
TEST(KeyValidators, AAMM) {
  ExpectAll(fncValidaAAMM, "fncValidaAAMM",
            {{"2412", true}, {"1604", true}, {"9901", true}, {"0101", true}, {"2413", false},
             {"2400", false}, {"0012", false}, {"241", false}, {"24120", false}, {"", false},
             {"    ", false}, {"24AB", false}, {"AB12", false}, {"24 1", false}});
}

}  // namespace
}  // namespace mdfe::signing
