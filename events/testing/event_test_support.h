// What the event builders' tests share: the user's home folder and the clock
// fixed for a test, the log lines of a title, documents read back as outlines
// of their elements, golden files, the schema peer, and every cell of a form
// filled with a value of its own.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <initializer_list>
#include <ostream>
#include <string>
#include <vector>

#include "editor/template/editor_form.h"
#include "editor/template/field_table.h"
#include "platform/clock/clock.h"
#include "testsupport/scoped_environment.h"
#include "testsupport/temp_folder.h"
#include "xmlsig/testsupport/xml_test_helpers.h"

namespace mdfe::editor::events::testing {

// HOME points at a fresh folder for the object's life.
class TemporaryHome {
public:
  TemporaryHome();
  const std::filesystem::path& Path() const { return folder_.Path(); }

private:
  mdfe::testsupport::TempFolder folder_{"events-home-"};
  mdfe::testsupport::ScopedEnvironment home_;  // restored before the folder goes
};

// Monday 14 December 2026, 15:30:45, as a log line begins with it.
sv::TDateTime TestNow();
inline constexpr const char* kNow = "14/12/2026 15:30:45";

// The log lines of "1. Novo" and "Abrir" that carry the title text T, at TestNow().
struct TitleLines {
  std::string built, buildFailed, loaded, loadFailed;
};
TitleLines LinesOf(const std::string& title);

using sv::test::ElementOutline;

// Every grid row of the form as "grid key=value" lines, in the form's order.
std::string GridsText(const EditorForm& form);

// Sets every cell of the form to a value of its own, from a rule and not
// from the tables: the value of cell n starts with blanks the check trims,
// then digits that differ from the neighbours', accented letters, signs and
// more digits, and is longer than any limit, so that both the kind and the
// limit show in what is left. A cell that a row of `tables` converts as a
// date and time or as a date gets one of its own instead.
void FillEveryCellDistinct(EditorForm& form, const std::vector<const FieldTableView*>& tables);

// One edited cell of "1. Novo": the text typed into the cell, what the cell
// shows after the build, an outline line the saved document holds ("" for
// none) and the start of a line it must not hold ("1 xJust=": no xJust
// under the root; "" for none).
struct EditedCell {
  const char* name;
  const char* grid;
  const char16_t* key;
  std::string typed;
  std::string cellAfter;
  std::string holds;
  std::string lacks;
};
void PrintTo(const EditedCell& cell, std::ostream* os);
std::string NameOf(const ::testing::TestParamInfo<EditedCell>& info);

// Types the cell into `form`, runs "1. Novo" (which must succeed, logging
// `title`'s line) and saves the document (through a port of its own), then
// checks the cell and the saved document against `cell`.
void ExpectEditedCell(EditorForm& form, const EditedCell& cell, const std::string& title);

// Each of `values` typed into `key` of `grid` makes "1. Novo" ("Button10")
// fail with `title`'s failure line: a form that had built a document keeps
// it as it was, and a fresh form gets none.
template <class Form>
void ExpectEachValueFailsNew(const std::string& title, const char* grid, const char16_t* key,
                             std::initializer_list<const char*> values) {
  const TitleLines lines = LinesOf(title);
  for (const char* value : values) {
    SCOPED_TRACE(value);
    Form form;
    form.Click("Button10");
    ASSERT_EQ(form.LogLines().back(), lines.built);
    const auto previous = form.CurrentDocument();
    const std::string bytes = previous->OwnerDocument()->SaveToBytes();
    form.GridByName(grid).SetValue(key, sv::Utf8ToU16(value));
    form.Click("Button10");
    EXPECT_EQ(form.LogLines().back(), lines.buildFailed);
    EXPECT_EQ(form.CurrentDocument(), previous);
    EXPECT_EQ(previous->OwnerDocument()->SaveToBytes(), bytes);

    Form first;
    first.GridByName(grid).SetValue(key, sv::Utf8ToU16(value));
    first.Click("Button10");
    EXPECT_EQ(first.LogLines().back(), lines.buildFailed);
    EXPECT_FALSE(first.CurrentDocument());
  }
}

// The folder of a program's test data: events/<program>/tests/data.
std::filesystem::path DataFolder(const std::string& program);

// Compares with the golden file; a difference leaves the actual bytes beside
// the test program ("actual-<program>-<name>") for review.
::testing::AssertionResult MatchesGolden(const std::string& actual, const std::string& program, const std::string& name);

// xmllint --schema of `bytes` against one of the published schemas
// ("evCancMDFe_v3.00.xsd"): the validity errors it reports, one a line,
// without the file name; none when the document is valid.
std::vector<std::string> SchemaErrors(const std::string& bytes, const std::string& schema);

}  // namespace mdfe::editor::events::testing
