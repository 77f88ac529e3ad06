/*
 * Checks MemoryValueGrid. Keys match with only ASCII letters folded, and a missing key reads as
 * empty without adding a row. SetValue overwrites a matching row in place, keeping the stored key
 * spelling, and appends a row for a new key.
 */
#include "model/fields/memory_value_grid.h"

#include <gtest/gtest.h>

namespace mdfe::model {
namespace {

TEST(MemoryValueGrid, ReadsAndWritesByKeyIgnoringCase) {
  MemoryValueGrid grid{{u"CUF", u"29"}, {u"TpAmb", u"2"}};
  EXPECT_EQ(grid.Value(u"cUF"), u"29");
  EXPECT_EQ(grid.Value(u"TPAMB"), u"2");
  EXPECT_EQ(grid.Value(u"Falta"), u"");
  EXPECT_EQ(grid.Count(), 2u);  // reading never adds a row

  grid.SetValue(u"cuf", u"35");
  grid.SetValue(u"Id", u"MDFe");
  ASSERT_EQ(grid.Count(), 3u);
  EXPECT_EQ(grid.Rows()[0], (MemoryValueGrid::Row{u"CUF", u"35"}));
  EXPECT_EQ(grid.Rows()[2], (MemoryValueGrid::Row{u"Id", u"MDFe"}));
}

TEST(MemoryValueGrid, OnlyAsciiLettersFoldAndKeysStayDistinct) {
  // NLACRE and nlacre fold to one key, so the later value replaces the first and two rows remain.
  MemoryValueGrid grid{{u"Descrição", u"a"}, {u"NLACRE", u"1"}, {u"nlacre", u"2"}};
  EXPECT_EQ(grid.Count(), 2u);
  EXPECT_EQ(grid.Value(u"NLacre"), u"2");
  EXPECT_EQ(grid.Value(u"DESCRIçãO"), u"a");
  EXPECT_EQ(grid.Value(u"DESCRIÇÃO"), u"");
}

}  // namespace
}  // namespace mdfe::model
