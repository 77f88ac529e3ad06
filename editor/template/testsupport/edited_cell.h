// One cell typed into a form's default grids, and what "1. Novo" makes of
// it: the text the cell shows after the build (its check's result), a line
// the saved document's element outline holds, or the start of lines it must
// not hold, and the line the build logs after its success line, if any. The
// outline is sv::test::ElementOutline's: "depth name=text" lines, attributes
// as "@name=value".
//
//   INSTANTIATE_TEST_SUITE_P(Cells, TolventaCells, ::testing::Values(
//       EditedCell{"DescEventoCutTo12", "ValueListEditor77", u"DescEvento", "Cancelamento do MDF-e",
//                  "Cancelamento", "1 descEvento=Cancelamento", ""}), NameOf);
#pragma once

#include <gtest/gtest.h>

#include <initializer_list>
#include <ostream>
#include <string>
#include <vector>

#include "editor/template/document_form.h"
#include "editor/template/editor_form.h"
#include "editor/template/testsupport/log_lines.h"
#include "editor/template/testsupport/test_time.h"
#include "xmlsig/core/text.h"

namespace mdfe::editor::testsupport {

struct EditedCell {
  const char* name;
  const char* grid;
  const char16_t* key;
  std::string typed;
  std::string cellAfter;
  std::string holds;  // an outline line of the saved document; "" for none
  std::string lacks;  // no outline line starts with it ("1 xJust=": no xJust under the root); "" for none
  std::string note = "";  // logged after the success line, after the date and time (" - ..."); "" for none
};
void PrintTo(const EditedCell& cell, std::ostream* os);
std::string NameOf(const ::testing::TestParamInfo<EditedCell>& info);

// Types the cell into `form`, runs "1. Novo" ("Button10", which must succeed)
// and saves the document through a port of its own, then checks the cell and
// the saved document against `cell`.
void ExpectEditedCell(EditorForm& form, const EditedCell& cell);

// Whether the lines a failed "1. Novo" logged from `from` on are its failure
// line and the line naming the cell it could not take, `key`.
inline void ExpectFailedNewNaming(const EditorForm& form, std::size_t from, const char16_t* key) {
  const std::vector<std::string>& log = form.LogLines();
  ASSERT_EQ(log.size(), from + 2);
  EXPECT_EQ(log[from], LinesOf(form.TituloDocumento()).buildFailed);
  EXPECT_TRUE(log[from + 1].starts_with(std::string(kNow) + " - O valor de " + sv::U16ToUtf8(key) + " (")) << log[from + 1];
  EXPECT_NE(log[from + 1].find(" não foi aceito: "), std::string::npos) << log[from + 1];
}

// Each of `values` typed into `key` of `grid` makes "1. Novo" ("Button10")
// fail with the form's failure line, and a line naming the cell: a form that
// had built a document keeps it as it was, and a fresh form gets none.
template <class Form>
void ExpectEachValueFailsNew(const char* grid, const char16_t* key, std::initializer_list<const char*> values) {
  for (const char* value : values) {
    SCOPED_TRACE(value);
    Form form;
    const TitleLines lines = LinesOf(form.TituloDocumento());
    form.Click("Button10");
    ASSERT_EQ(form.LogLines().front(), lines.built);
    const auto previous = form.CurrentDocument();
    const std::string bytes = previous->OwnerDocument()->SaveToBytes();
    form.GridByName(grid).SetValue(key, sv::Utf8ToU16(value));
    const std::size_t before = form.LogLines().size();
    form.Click("Button10");
    ExpectFailedNewNaming(form, before, key);
    EXPECT_EQ(form.CurrentDocument(), previous);
    EXPECT_EQ(previous->OwnerDocument()->SaveToBytes(), bytes);

    Form first;
    first.GridByName(grid).SetValue(key, sv::Utf8ToU16(value));
    first.Click("Button10");
    ExpectFailedNewNaming(first, 0, key);
    EXPECT_FALSE(first.CurrentDocument());
  }
}

}  // namespace mdfe::editor::testsupport
