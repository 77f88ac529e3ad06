// The shared suites of the programs' tests, each instantiated in a program's
// own test with its ProgramDescription (program_description.h):
//
//   ProgramTest          every program: program.txt           (mdfe_program_suite)
//   DocumentProgramTest  a program with a current document:    (mdfe_document_program_suite)
//                        its table, "1. Novo", "2. Salvar", "Abrir", "Limpar Campos"
//                        against its golden files and its schema
//   DocumentEditorTest   a document editor: a table that writes  (mdfe_document_editor_suite)
//                        every cell as typed, a form made with
//                        its document routines (makeFailingNew)
//   QueryResponseTest    a query program's response page       (mdfe_query_response_suite)
//
//   INSTANTIATE_TEST_SUITE_P(Tolventa, DocumentProgramTest, ::testing::Values(TolventaProgram()), CaseName);
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "editor/template/testsupport/log_lines.h"
#include "editor/template/testsupport/program_description.h"
#include "editor/template/testsupport/scripted_form_port.h"
#include "editor/template/testsupport/temporary_home.h"
#include "editor/template/testsupport/test_time.h"

namespace mdfe::editor::testsupport {

class ProgramTest : public ::testing::TestWithParam<ProgramDescription> {};

// A program's form in a temporary home, at TestNow(), with scripted dialogs.
class ProgramFormFixture {
public:
  explicit ProgramFormFixture(const ProgramDescription& program);

  EditorForm& Form() { return *form_; }
  const EditorForm& Form() const { return *form_; }
  ScriptedFormPort& Port() { return port_; }
  const std::filesystem::path& Home() const { return home_.Path(); }
  std::filesystem::path At(const std::string& name) const { return home_.Path() / name; }
  const TitleLines& Lines() const { return lines_; }
  const std::string& LastLog() const;
  std::size_t LogCount() const { return form_->LogLines().size(); }

  // "1. Novo"; NewLines() are the lines it logged: the success or failure
  // line first, then what the program says after it.
  void New() {
    newFrom_ = LogCount();
    form_->Click("Button10");
  }
  std::vector<std::string> NewLines() const;
  // The first line the last New() logged ("" for none).
  const std::string& NewLine() const;
  void Clear() { form_->Click("Button14"); }
  // "2. Salvar" to `name` in the home folder: the bytes written, "" when none were.
  std::string Save(const std::string& name);
  // "Abrir" of the document page (Button12), and of a query program's
  // response page (Button3), answering `file`.
  void Open(const std::filesystem::path& file);
  void OpenResponse(const std::filesystem::path& file);
  // A cell's text, UTF-8.
  std::string CellText(const std::string& grid, const std::u16string& key) const;
  // The log line of a successful "2. Salvar" to `file`.
  std::string SavedLine(const std::filesystem::path& file) const;
  std::string SaveFailedLine() const;

  // The grids the document's table covers, and their text.
  std::vector<std::string> DocumentGrids() const;
  std::string DocumentGridsText() const;
  std::vector<const FieldTableView*> Tables() const { return program_.tables(*form_); }
  // A golden file of the program's tests/data.
  std::filesystem::path Golden(const std::string& name) const { return program_.data / name; }

private:
  ProgramDescription program_;
  TemporaryHome home_;
  TestClock clock_;
  ScriptedFormPort port_;
  std::unique_ptr<EditorForm> form_;  // after the home: a definition's dialogs start there
  TitleLines lines_;
  std::size_t newFrom_ = 0;
};

class DocumentProgramTest : public ::testing::TestWithParam<ProgramDescription> {
protected:
  DocumentProgramTest() : f_(GetParam()) {}
  const ProgramDescription& Program() const { return GetParam(); }
  ProgramFormFixture f_;
};

class DocumentEditorTest : public DocumentProgramTest {};

class QueryResponseTest : public ::testing::TestWithParam<ProgramDescription> {
protected:
  QueryResponseTest() : f_(GetParam()) {}
  const ProgramDescription& Program() const { return GetParam(); }
  void OpenResponse(const std::filesystem::path& file) { f_.OpenResponse(file); }
  std::vector<std::string> ResponseGrids() const;
  ProgramFormFixture f_;
};

}  // namespace mdfe::editor::testsupport
