/*
 * Tests of ValueListGrid as a keyed list of rows. Keys match without regard to case, and a row
 * keeps the spelling it was first given. Reading a key that is not there returns "" and adds no
 * row, while writing one appends a row. The change callback receives the row index, or kAllRows
 * when a row is appended, and nothing when the value is unchanged or the index is out of range.
 * fncValidaCampo reads and rewrites cells through the grid.
 */
#include "editor/template/value_list_grid.h"

#include <gtest/gtest.h>

#include <vector>

#include "model/fields/cell_check.h"

namespace mdfe::editor {
namespace {

TEST(ValueListGrid, KeysMatchWithoutCaseAndKeepTheirOrder) {
  ValueListGrid grid("ValueListEditor3", {{u"CUF", u"29"}, {u"TpAmb", u"2"}, {u"cuf", u"31"}});
  ASSERT_EQ(grid.RowCount(), 2u);  // the repeated key set the first row
  // "cuf" replaced the value with 31 but left the first spelling, "CUF", as the key.
  EXPECT_EQ(grid.Rows()[0].key, u"CUF");
  EXPECT_EQ(grid.Value(u"cUF"), u"31");
  EXPECT_EQ(grid.Value(u"TPAMB"), u"2");
  EXPECT_EQ(grid.Value(u"Falta"), u"");
  EXPECT_FALSE(grid.HasKey(u"Falta"));
  EXPECT_EQ(grid.RowCount(), 2u);  // reading a missing key adds nothing
}

TEST(ValueListGrid, WritingAMissingKeyAppendsARow) {
  ValueListGrid grid("g", {{u"A", u"1"}});
  grid.SetValue(u"b", u"2");
  ASSERT_EQ(grid.RowCount(), 2u);
  EXPECT_EQ(grid.Rows()[1].key, u"b");
  grid.SetValue(u"B", u"3");
  EXPECT_EQ(grid.RowCount(), 2u);
  EXPECT_EQ(grid.Value(u"b"), u"3");
}

TEST(ValueListGrid, TellsWhichRowChanged) {
  ValueListGrid grid("g", {{u"A", u"1"}, {u"B", u"2"}});
  std::vector<std::size_t> rows;
  grid.OnChange([&rows](const ValueListGrid&, std::size_t row) { rows.push_back(row); });
  grid.SetValue(u"b", u"x");
  grid.SetValue(u"b", u"x");  // unchanged: no news
  // Appending a row reports kAllRows rather than the new row's index, even with an empty value.
  grid.SetValue(u"C", u"");
  grid.SetValueAt(0, u"y");
  grid.SetValueAt(9, u"z");   // no such row
  EXPECT_EQ(rows, (std::vector<std::size_t>{1, ValueListGrid::kAllRows, 0}));
}

TEST(ValueListGrid, IsTheGridTheCellCheckWorksOn) {
  ValueListGrid grid("g", {{u"XNome", u"  José: ME "}});
  // The 'C' check rewrites the cell in place: it trims the ends, drops the accent and removes the
  // colon.
  EXPECT_TRUE(model::fncValidaCampo(grid, u"xnome", 'C', 60));
  EXPECT_EQ(grid.Value(u"XNome"), u"Jose ME");
  // A key the grid lacks fails the check, yet the grid still gains a row for it, taking the count
  // from 1 to 2.
  EXPECT_FALSE(model::fncValidaCampo(grid, u"Novo", 'N', 4));
  EXPECT_EQ(grid.RowCount(), 2u);
}

}  // namespace
}  // namespace mdfe::editor
