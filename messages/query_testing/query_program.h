// What the query programs' tests share: a description of each program for
// the suite every one of them passes (query_program_suite.cpp), a fixture
// over one program's form, and the helpers both use.
//
//   INSTANTIATE_TEST_SUITE_P(Fenstrau, QueryProgramTest, ::testing::Values(FenstrauProgram()));
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "editor/template/editor_form.h"
#include "editor/template/testing/scripted_form_port.h"
#include "platform/clock/clock.h"
#include "testsupport/scoped_environment.h"
#include "testsupport/temp_folder.h"
#include "xmlsig/core/text.h"

namespace mdfe::editor::query_testing {

namespace fs = std::filesystem;

// The buttons of every query program: the request page's, then the response page's.
inline constexpr const char* kNewButton = "Button10";
inline constexpr const char* kOpenButton = "Button12";
inline constexpr const char* kSaveButton = "Button11";
inline constexpr const char* kClearButton = "Button14";
inline constexpr const char* kOpenResponseButton = "Button3";
inline constexpr const char* kClearResponseButton = "Button5";
// The request page and the response page.
inline constexpr int kRequestPage = 1;
inline constexpr int kResponsePage = 2;

// Monday 14 December 2026, 15:30:45, which log lines show as kNow.
sv::TDateTime TestNow();
inline constexpr const char* kNow = "14/12/2026 15:30:45";

// The template's log lines of "1. Novo" and "Abrir" with the form's title.
std::string BuiltLine(const EditorForm& form);
std::string BuildFailedLine(const EditorForm& form);
std::string LoadedLine(const EditorForm& form);
std::string LoadFailedLine(const EditorForm& form);

// A file of the source tree, by its path from the top.
fs::path SourceFile(const std::string& relative);
// A sample of a binding unit's tests: model/<unit>/tests/data/<file>.
fs::path UnitSample(const std::string& unit, const std::string& file);
// The whole file; "" when it cannot be read.
std::string Bytes(const fs::path& file);

// The names of the grids of a top-level page (1 is the first after
// "Informações"), nested pages included, in window order.
std::vector<std::string> GridsOfPage(const EditorForm& form, int page);
// Every cell of those grids, one "grid key=value" line each.
std::string GridsText(const EditorForm& form, const std::vector<std::string>& grids);

// A value of its own for the cell numbered `n`: a blank, the number, then
// accented letters, signs, letters and digits well past every limit, a blank.
std::u16string RuleValue(std::size_t n);
// Every cell of those grids gets its RuleValue, numbered in window order.
void FillEveryCell(EditorForm& form, const std::vector<std::string>& grids);

// What xmllint --schema says of `bytes` against the published schema `xsd`:
// "" when they validate, else its complaints.
std::string SchemaComplaints(const std::string& bytes, const std::string& xsd);

// HOME points at a fresh folder for the object's life.
class TemporaryHome {
public:
  TemporaryHome();
  const fs::path& Path() const { return folder_.Path(); }

private:
  mdfe::testsupport::TempFolder folder_{"query-home-"};
  mdfe::testsupport::ScopedEnvironment home_;
};

// A response file the program reads, and the golden text of the response
// page's grids after it ("grid key=value" lines), beside the program's tests.
struct ResponseSample {
  fs::path file;
  std::string golden;
};

// One query program, as the shared suite needs it.
struct QueryProgram {
  std::string name;
  std::function<std::unique_ptr<EditorForm>()> make;
  // FieldTableProblems over the form's tables, its response table given a
  // New routine so that the structure part runs on it too.
  std::function<std::vector<std::string>(const EditorForm&)> tableProblems;
  std::string folder;         // "messages/fenstrau": its goldens are in tests/data
  std::string requestSchema;  // "consReciMDFe_v3.00.xsd"
  // The goldens of its request: tests/data/default-grids-<requestName>.xml as
  // the default grids build it, every-cell-<requestName>.xml as the grids with
  // a value of its own in every cell build it.
  std::string requestName;
  // The one refusal of xmllint for that request ("" when it validates), and
  // cells of the request grid under which it validates (none where no cell can mend it).
  std::string defaultsRefusal;
  std::vector<std::pair<std::u16string, std::u16string>> cellsThatMakeItValid;  // key of the request grid, value
  std::vector<ResponseSample> responses;
  bool xmlSaveDialog = true;  // the save dialog filters XML files and starts in the home folder
};

inline void PrintTo(const QueryProgram& program, std::ostream* os) { *os << program.name; }

// A program's form with its scripted dialogs, a temporary home and the fixed clock.
class FormFixture {
public:
  explicit FormFixture(const std::function<std::unique_ptr<EditorForm>()>& make);

  EditorForm& Form() { return *form_; }
  editor::testing::ScriptedFormPort& Port() { return port_; }
  const fs::path& Home() const { return home_.Path(); }

  std::string Cell(const std::string& grid, const std::u16string& key) const;
  void SetCell(const std::string& grid, const std::u16string& key, const std::u16string& value);
  const std::string& LastLog() const;
  std::size_t LogCount() const { return form_->LogLines().size(); }

  void New() { form_->Click(kNewButton); }
  void Clear() { form_->Click(kClearButton); }
  // "2. Salvar" to `name` in the home folder: the bytes written, "" when none were.
  std::string Save(const std::string& name);
  // "Abrir" of the request page, and of the response page, answering `file`.
  void OpenRequest(const fs::path& file);
  void OpenResponse(const fs::path& file);
  // The current request, as "2. Salvar" writes it ("" when there is none); logs the save.
  std::string CurrentRequest() { return Save("atual.xml"); }

  std::vector<std::string> RequestGrids() const { return GridsOfPage(*form_, kRequestPage); }
  std::vector<std::string> ResponseGrids() const { return GridsOfPage(*form_, kResponsePage); }

private:
  TemporaryHome home_;
  platform::ScopedClock clock_{std::make_shared<platform::FixedClock>(TestNow())};
  editor::testing::ScriptedFormPort port_;
  std::unique_ptr<EditorForm> form_;
};

// A program's golden file: <folder>/tests/data/<name>.
fs::path Golden(const QueryProgram& program, const std::string& name);

// The fixture of the shared suite.
class QueryProgramTest : public ::testing::TestWithParam<QueryProgram> {
protected:
  QueryProgramTest() : f_(GetParam().make) {}
  FormFixture f_;
};

// The fixture of a program's own tests.
template <class Form>
class QueryFormTest : public ::testing::Test {
protected:
  QueryFormTest() : f_([] { return std::make_unique<Form>(); }) {}
  Form& form() { return static_cast<Form&>(f_.Form()); }
  FormFixture f_;
};

// A cell of the request grid as the user typed it, what its check leaves in
// it after "1. Novo", what the request then holds of it ("" when the item is
// not created) and what it must not hold ("" for nothing).
struct EditedCell {
  const char* name;
  const char16_t* key;
  const char16_t* typed;
  const char* cellAfter;
  const char* written;
  const char* absent;
};

inline void PrintTo(const EditedCell& c, std::ostream* os) { *os << c.name; }
inline std::string EditedCellName(const ::testing::TestParamInfo<EditedCell>& p) { return p.param.name; }

// Types the cell, runs "1. Novo" and checks the cell and the request.
void ExpectEditedCell(FormFixture& f, const EditedCell& c);

template <class Form>
class EditedCellTest : public QueryFormTest<Form>, public ::testing::WithParamInterface<EditedCell> {};

}  // namespace mdfe::editor::query_testing
