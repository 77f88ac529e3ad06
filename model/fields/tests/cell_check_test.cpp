#include "model/fields/cell_check.h"

#include <gtest/gtest.h>

#include <optional>
#include <ostream>
#include <string>

#include "model/fields/memory_value_grid.h"
#include "xmlsig/core/text.h"

namespace mdfe::model {
namespace {

struct CellCase {
  const char* name;
  std::u16string value;
  char kind;
  int maxLength;
  std::u16string expected;
  std::optional<SchemaClass> schemaClass = std::nullopt;  // none: the kind's rule alone
};

void PrintTo(const CellCase& c, std::ostream* os) { *os << c.name; }

std::u16string Repeat(std::u16string_view unit, std::size_t times) {
  std::u16string s;
  for (std::size_t i = 0; i < times; ++i) s.append(unit);
  return s;
}

const std::u16string kKey44 = u"29160411222333000181580001234567891123456780";

class CellCheck : public testing::TestWithParam<CellCase> {};

TEST_P(CellCheck, SanitizesTheCellInPlace) {
  const CellCase& c = GetParam();
  MemoryValueGrid grid{{u"Campo", c.value}};
  const bool filled = c.schemaClass ? fncValidaCampo(grid, u"Campo", c.kind, *c.schemaClass, c.maxLength)
                                    : fncValidaCampo(grid, u"Campo", c.kind, c.maxLength);
  EXPECT_EQ(sv::U16ToUtf8(grid.Value(u"Campo")), sv::U16ToUtf8(c.expected));
  EXPECT_EQ(filled, !c.expected.empty());
  EXPECT_EQ(grid.Count(), 1u);
}

INSTANTIATE_TEST_SUITE_P(
    Kinds, CellCheck,
    testing::Values(
        // Text: trimmed, accents removed, characters outside the set dropped.
        CellCase{"TrimsAndPlainsPortuguese", u"  Ação de graças: sim \t\r\n", 'C',
                 60, u"Acao de gracas sim"},
        CellCase{"LettersOutsideTheSetKeepTheirPlainForm",
                 u"Muñoz è ä Ñ È Ä", 'C', 60, u"Munoz e a N E A"},
        CellCase{"LowerCaseKind", u"rua são josé (fundos)", 'c', 60,
                 u"rua sao jose fundos"},
        CellCase{"ControlCharactersInsideAreDropped", u"A\tB\x01" u"C", 'C', -1, u"ABC"},
        CellCase{"BlankAfterFilteringIsEmpty", u"§ ¶", 'C', 60, u""},
        // What the filter drops or the cut leaves at an end takes no blank with it.
        CellCase{"DroppedOrdinalLeavesNoBlank", u"Café ª", 'C', 60, u"Cafe"},
        CellCase{"DroppedDashLeavesNoBlank", u"  Transportes São João & Cia: (filial) – ñ è ä ª  ", 'C', 60,
                 u"Transportes Sao Joao & Cia filial  n e a"},
        CellCase{"DroppedLeadingSignLeavesNoBlank", u"– Rua A", 'C', 60, u"Rua A"},
        CellCase{"CutLeavesNoBlank", u"Rua Nova Esperança", 'C', 9, u"Rua Nova"},
        CellCase{"OtherKindCutLeavesNoBlank", u"ab cd", 'X', 3, u"ab"},
        CellCase{"EmptyCell", u"", 'C', 60, u""},
        // The limit counts what survives the filter.
        CellCase{"CutToTheLimit", u"ABCDEFGHIJ", 'C', 8, u"ABCDEFGH"},
        CellCase{"NoLimit", u"ABCDEFGHIJ", 'C', -1, u"ABCDEFGHIJ"},
        CellCase{"LimitCountsSurvivors", u"a:b:c:d:e", 'C', 4, u"abcd"},
        CellCase{"IdCutTo48", u"MDFe" + kKey44 + u"99", 'C', 48, u"MDFe" + kKey44},
        CellCase{"LimitZeroLeavesNothing", u"ABC", 'C', 0, u""},
        CellCase{"NegativeLimitLeavesNothing", u"ABC", 'N', -2, u""},
        // Fields longer than the filter's own cap keep their length.
        CellCase{"LongFieldKeepsItsLimit", Repeat(u"Obs.", 1251), 'C', 5000, Repeat(u"Obs.", 1250)},
        CellCase{"UnlimitedFieldIsNotCapped", Repeat(u"x", 300), 'C', -1, Repeat(u"x", 300)},
        // Numbers: digits and point, decimal comma, leading minus.
        CellCase{"DecimalComma", u"12,5 kg", 'N', -1, u"12.5"},
        CellCase{"PointKept", u"12.50", 'N', 15, u"12.50"},
        CellCase{"NoDigitNoPoint", u"kg", 'N', 15, u""},
        CellCase{"LeadingMinusKeptAndCounted", u"-12.97145", 'N', 6, u"-12.97"},
        CellCase{"LeadingMinusAfterBlanks", u"  -3", 'n', 6, u"-3"},
        CellCase{"InnerMinusDropped", u"12-34", 'N', -1, u"1234"},
        CellCase{"MinusWithoutNumberIsEmpty", u"-kg", 'N', -1, u""},
        CellCase{"FilterBeforeCut", u"12.345.678/0001-95", 'N', 14, u"12.345.6780001"},
        // The Brazilian form, one comma and no point after it: thousands
        // points and a decimal comma. Any other text reads each comma as a point.
        CellCase{"KindD", u" 1.500,00 ", 'D', 15, u"1500.00"},
        CellCase{"BrazilianMillions", u"12.345.678,90", 'N', 15, u"12345678.90"},
        CellCase{"BrazilianNegative", u"-1.234,5", 'N', 15, u"-1234.5"},
        CellCase{"PointAfterTheCommaIsNoBrazilianForm", u"1,500.00", 'N', 15, u"1.500.00"},
        CellCase{"TwoCommasAreNoBrazilianForm", u"1,500,00", 'N', 15, u"1.500.00"},
        CellCase{"KindLowerD", u"R$ 10", 'd', 15, u"10"},
        // Any other kind: trim and cut only.
        CellCase{"OtherKindTrimsAndCuts", u"  a:bçã  ", 'X', 4, u"a:bç"},
        CellCase{"OtherKindNoLimit", u" (12) ", '?', -1, u"(12)"},
        // The element's schema class picks the rule: a code of digits
        // loses its mask before the cut, whatever the kind.
        CellCase{"MaskedCnpj", u"38.471.926/0001-38", 'N', 14, u"38471926000138", SchemaClass::Digits},
        CellCase{"MaskedCpf", u"318.462.705-53", 'N', 11, u"31846270553", SchemaClass::Digits},
        CellCase{"MaskedCep", u" 40.010-000 ", 'N', 8, u"40010000", SchemaClass::Digits},
        CellCase{"MaskedFone", u"(71) 3333-4444", 'N', 12, u"7133334444", SchemaClass::Digits},
        CellCase{"DigitsDropTheSignToo", u"-12", 'N', 5, u"12", SchemaClass::Digits},
        CellCase{"DigitsOfATextKind", u"8471.30.12", 'C', 8, u"84713012", SchemaClass::Digits},
        // A decimal reads its Brazilian form whatever the kind, and keeps its point.
        CellCase{"DecimalBrazilian", u"1.500,00", 'N', 15, u"1500.00", SchemaClass::Decimal},
        CellCase{"DecimalMillions", u"R$ 12.345.678,90", 'N', 15, u"12345678.90", SchemaClass::Decimal},
        CellCase{"DecimalWithAPoint", u"1500.50", 'N', 15, u"1500.50", SchemaClass::Decimal},
        CellCase{"DecimalOfATextKind", u"1,5 t", 'C', 5, u"1.5", SchemaClass::Decimal},
        CellCase{"DecimalKeepsItsSign", u"-12,971450", 'N', 10, u"-12.971450", SchemaClass::Decimal},
        // Text follows the kind.
        CellCase{"TextOfATextKind", u"Café ª", 'C', 60, u"Cafe", SchemaClass::Text},
        CellCase{"TextOfANumberKind", u"3,00", 'N', 4, u"3.00", SchemaClass::Text}),
    [](const testing::TestParamInfo<CellCase>& p) { return std::string(p.param.name); });

TEST(CellCheckGrid, MissingKeyBecomesAnEmptyRow) {
  MemoryValueGrid grid{{u"A", u"1"}};
  EXPECT_FALSE(fncValidaCampo(grid, u"Falta", 'C', 10));
  ASSERT_EQ(grid.Count(), 2u);
  EXPECT_EQ(grid.Rows()[1].first, u"Falta");
  EXPECT_EQ(grid.Rows()[1].second, u"");
}

TEST(CellCheckGrid, KeyMatchesWithoutCaseAndOnlyThatCellChanges) {
  MemoryValueGrid grid{{u"CUF", u" 29 "}, {u"TpAmb", u" 2 "}};
  EXPECT_TRUE(fncValidaCampo(grid, u"cuf", 'N', 2));
  EXPECT_EQ(grid.Value(u"CUF"), u"29");
  EXPECT_EQ(grid.Value(u"TpAmb"), u" 2 ");
  EXPECT_EQ(grid.Rows()[0].first, u"CUF");  // the row keeps its own key
  EXPECT_EQ(grid.Count(), 2u);
}

TEST(CellCheckGrid, RunningTwiceChangesNothingMore) {
  MemoryValueGrid grid{{u"XNome", u"  José da Conceição: ME  "}};
  ASSERT_TRUE(fncValidaCampo(grid, u"XNome", 'C', 60));
  const std::u16string once = grid.Value(u"XNome");
  ASSERT_TRUE(fncValidaCampo(grid, u"XNome", 'C', 60));
  EXPECT_EQ(grid.Value(u"XNome"), once);
  EXPECT_EQ(once, u"Jose da Conceicao ME");
}

}  // namespace
}  // namespace mdfe::model
