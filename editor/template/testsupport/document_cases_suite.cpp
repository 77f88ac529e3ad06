// The harness of the case tables programs give (document_cases.h).
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>

#include "editor/template/testsupport/document_cases.h"
#include "editor/template/testsupport/grids_text.h"
#include "testsupport/files.h"
#include "testsupport/peers.h"
#include "xmlsig/core/text.h"

namespace mdfe::editor::testsupport {

namespace fs = std::filesystem;

// gtest calls these to show a parameter, and each prints only the case's name.
void PrintTo(const TypedCellsCase& c, std::ostream* os) { *os << c.name; }
void PrintTo(const OpenCase& c, std::ostream* os) { *os << c.name; }

// The name becomes the test's suffix, so gtest needs it to be unique within an instantiation and
// made of letters, digits and underscores.
std::string TypedCellsCaseName(const ::testing::TestParamInfo<std::tuple<ProgramDescription, TypedCellsCase>>& info) {
  return std::get<1>(info.param).name;
}

std::string OpenCaseName(const ::testing::TestParamInfo<std::tuple<ProgramDescription, OpenCase>>& info) {
  return std::get<1>(info.param).name;
}

// A program whose tests give no table of a kind leaves its suite uninstantiated.
GTEST_ALLOW_UNINSTANTIATED_PARAMETERIZED_TEST(NewOfTypedCellsTest);
GTEST_ALLOW_UNINSTANTIATED_PARAMETERIZED_TEST(OpenCaseTest);

TEST_P(NewOfTypedCellsTest, WhatNewWritesOfTheCellsTyped) {
  const TypedCellsCase& c = ThisCase();
  f_.New();
  // Cells are typed only after a first successful build, so the second "1. Novo" rebuilds over an
  // existing document.
  ASSERT_EQ(f_.NewLine(), f_.Lines().built);
  for (const TypedCell& cell : c.typed) f_.Form().GridByName(cell.grid).SetValue(cell.key, cell.value);
  f_.New();
  ASSERT_EQ(f_.NewLine(), f_.Lines().built);
  const std::vector<std::string> logged = f_.NewLines();
  const std::string written = f_.Save("novo.xml");
  EXPECT_NE(written.find(c.written), std::string::npos) << written;
  if (c.absent != nullptr) {
    EXPECT_EQ(written.find(c.absent), std::string::npos) << written;
  }
  for (const TypedCell& cell : c.shown)
    EXPECT_EQ(f_.CellText(cell.grid, cell.key), sv::U16ToUtf8(cell.value)) << cell.grid << " " << sv::U16ToUtf8(cell.key);
  if (c.notes) {
    std::vector<std::string> expected;
    for (const std::string& note : *c.notes) expected.push_back(kNow + note);
    // Skipping the first logged line leaves out the success line checked above. For example, notes
    // {" - O valor digitado em X"} expects logged[1] == kNow + " - O valor digitado em X" and no
    // further lines.
    EXPECT_EQ(std::vector<std::string>(logged.begin() + 1, logged.end()), expected);
  }
}

TEST_P(OpenCaseTest, FillsTheGridsAndKeepsTheDocument) {
  const OpenCase& c = ThisCase();
  EditorForm& form = f_.Form();
  // When no file is named, the case's inline document is first written to documento.xml in the
  // fixture's folder.
  const fs::path opened = c.file ? f_.Golden(c.file) : f_.At("documento.xml");
  if (!c.file) mdfe::testsupport::WriteFile(opened, c.document);
  // Clearing puts "0" in every cell, so any cell that Open does not fill still shows "0".
  f_.Clear();
  f_.Open(opened);
  ASSERT_EQ(f_.LastLog(), f_.Lines().loaded);
  EXPECT_EQ(form.NomeArquivo(), opened);

  for (const TypedCell& cell : c.cells) {
    ASSERT_TRUE(form.GridByName(cell.grid).HasKey(cell.key)) << cell.grid << " " << sv::U16ToUtf8(cell.key);
    EXPECT_EQ(f_.CellText(cell.grid, cell.key), sv::U16ToUtf8(cell.value)) << cell.grid << " " << sv::U16ToUtf8(cell.key);
  }
  // A fresh form gives each grid's untouched row count, and equal counts mean reading added no
  // rows.
  const std::unique_ptr<EditorForm> fresh = Program().make();
  for (const ValueListGrid& grid : form.Grids())
    EXPECT_EQ(grid.RowCount(), fresh->GridByName(grid.Name()).RowCount()) << grid.Name();
  if (c.othersKeepTheirValues) {
    // The fresh form, after Button14 and only the listed cells, is compared whole with the opened
    // form, so any other cell that Open changed makes the two texts differ.
    fresh->Click("Button14");
    for (const TypedCell& cell : c.cells) fresh->GridByName(cell.grid).SetValue(cell.key, cell.value);
    EXPECT_EQ(GridsText(form), GridsText(*fresh));
  }

  f_.Save("salvo.xml");
  ASSERT_EQ(f_.LastLog(), f_.SavedLine(f_.At("salvo.xml")));
  // Comparing canonical forms lets the saved bytes differ from the opened file only in what
  // canonicalization ignores, such as attribute order or <a/> versus <a></a>.
  const auto original = mdfe::testsupport::CanonicalByXmllint(opened);
  const auto saved = mdfe::testsupport::CanonicalByXmllint(f_.At("salvo.xml"));
  // Both runs must succeed; otherwise two failed runs with empty output would compare equal.
  ASSERT_TRUE(mdfe::testsupport::Succeeded(original));
  ASSERT_TRUE(mdfe::testsupport::Succeeded(saved));
  EXPECT_EQ(saved.output, original.output);

  // The rest applies only to cases that give newNotes: a "1. Novo" built from the grids Open
  // filled must log exactly those lines after its success line.
  if (!c.newNotes) return;
  f_.New();
  ASSERT_EQ(f_.NewLine(), f_.Lines().built);
  std::vector<std::string> expected;
  for (const std::string& note : *c.newNotes) expected.push_back(kNow + note);
  const std::vector<std::string> logged = f_.NewLines();
  EXPECT_EQ(std::vector<std::string>(logged.begin() + 1, logged.end()), expected);
}

}  // namespace mdfe::editor::testsupport
