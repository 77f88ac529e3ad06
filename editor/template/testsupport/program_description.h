// A program as the shared suites see it: how to make its form, its field
// tables (none for a program without a current document: the batch builder,
// the printer), the folder of its golden files and what it promises of its
// document. Each program's tests describe it once and instantiate the
// suites with it:
//
//   ProgramDescription TolventaProgram() {
//     ProgramDescription p = DescribeSingleDocumentProgram<TForm1>("tolventa", "events/tolventa");
//     p.schema = "evCancMDFe_v3.00.xsd";
//     return p;
//   }
//   INSTANTIATE_TEST_SUITE_P(Tolventa, ProgramTest, ::testing::Values(TolventaProgram()), CaseName);
//   INSTANTIATE_TEST_SUITE_P(Tolventa, DocumentProgramTest, ::testing::Values(TolventaProgram()), CaseName);
//
// The golden files, in the program's tests/data (each one reviewed):
//   program.txt            what the window shows and what its actions write (ProgramTest)
//   default-grids.xml      the document the default grids build
//   every-cell.xml         the document the grids build with every cell filled by `everyCell`
//   every-cell-grids.txt   the grids after "Limpar Campos" and "Abrir" of that document
//   foreign.xml            a document written elsewhere, and
//   foreign-grids.txt      the grids after "Abrir" of it
#pragma once

#include <filesystem>
#include <functional>
#include <memory>
#include <new>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "editor/template/editor_form.h"
#include "editor/template/field_table.h"
#include "editor/template/field_table_check.h"
#include "editor/template/testsupport/every_cell.h"

namespace mdfe::editor::testsupport {

// A cell and a value typed into it.
struct TypedCell {
  std::string grid;
  std::u16string key;
  std::u16string value;
};

// A response file a query program's response page reads, and the golden text
// of that page's grids after it ("grid key=value" lines) in tests/data.
struct ResponseSample {
  std::filesystem::path file;
  std::string golden;
};

struct ProgramDescription {
  std::string name;  // "tolventa": names the cases and the actual-<name>-<file> a failed comparison leaves
  std::function<std::unique_ptr<EditorForm>()> make;
  std::filesystem::path data;  // its tests/data

  // --- A program with a current document ("1. Novo", "2. Salvar", "Abrir") ---
  // The field tables of what it builds and reads; unset for a program
  // without a current document.
  std::function<std::vector<const FieldTableView*>(const EditorForm&)> tables;
  // What the property check finds; unset: FieldTableProblems over `tables`.
  // (A response table that only loads is checked as built with a New
  // routine, so that the structure part runs on it too.)
  std::function<std::vector<std::string>(const EditorForm&)> tableProblems;
  // The same form with a New routine that raises whenever `fails` answers
  // true (DocumentEditorTest).
  std::function<std::unique_ptr<EditorForm>(std::function<bool()> fails)> makeFailingNew;
  // The rule its every-cell golden files were made with, and the page whose
  // grids it fills (0: every grid; a query program: its request page).
  CellValues everyCell = CellValues::LongByKind;
  int documentPage = 0;

  // The published schema of its document ("" for none); what xmllint says
  // of the document the default grids build (none when it is valid: else
  // each validity error it reports, in order, by a part of its text); and
  // cells of the default grids under which the document is valid (none
  // where no cell can make it so).
  // A document that no grids can make valid names instead, in
  // `neverValidBecause`, a part of the error that tells why; the defaults'
  // errors must include it, and the others are not pinned.
  std::string schema;
  std::vector<std::string> defaultsRefusals;
  std::vector<TypedCell> cellsThatMakeItValid;
  std::string neverValidBecause;

  // --- A query program's response page ---
  std::vector<ResponseSample> responses;
};

void PrintTo(const ProgramDescription& program, std::ostream* os);
// The case name of a suite instantiated with descriptions: the program's name.
std::string CaseName(const ::testing::TestParamInfo<ProgramDescription>& info);

// tests/data of a program's folder ("events/tolventa") in the source tree.
std::filesystem::path ProgramData(const std::string& folder);
// A sample of a binding unit's tests: model/<unit>/tests/data/<file> ("retConsReciMDFe_v300").
std::filesystem::path BindingSample(const std::string& unit, const std::string& file);

// A program whose form has Table() (SingleDocumentForm) and, for a query
// program, Response() (QueryForm).
template <class Form>
ProgramDescription DescribeSingleDocumentProgram(std::string name, const std::string& folder) {
  ProgramDescription p;
  p.name = std::move(name);
  p.make = [] { return std::make_unique<Form>(); };
  p.data = ProgramData(folder);
  p.tables = [](const EditorForm& form) {
    const auto& f = dynamic_cast<const Form&>(form);
    if constexpr (requires { f.Response(); }) {
      return std::vector<const FieldTableView*>{&f.Table(), &f.Response()};
    } else {
      return std::vector<const FieldTableView*>{&f.Table()};
    }
  };
  return p;
}

// A document editor's description: its form takes the unit's document
// routines (`routines` gives them), so that makeFailingNew can put in a New
// routine that fails on demand; its every-cell goldens use ShortWithMarkup.
template <class Form, class Routines>
ProgramDescription DescribeDocumentEditor(std::string name, const std::string& folder, Routines (*routines)()) {
  ProgramDescription p = DescribeSingleDocumentProgram<Form>(std::move(name), folder);
  p.everyCell = CellValues::ShortWithMarkup;
  p.makeFailingNew = [routines](std::function<bool()> fails) -> std::unique_ptr<EditorForm> {
    Routines r = routines();
    r.newDocument = [real = r.newDocument, fails = std::move(fails)] {
      if (fails()) throw std::bad_alloc();
      return real();
    };
    return std::make_unique<Form>(std::move(r));
  };
  return p;
}

// A program without a current document; `make` is the program's factory.
inline ProgramDescription DescribeProgram(std::string name, const std::string& folder,
                                          std::function<std::unique_ptr<EditorForm>()> make) {
  ProgramDescription p;
  p.name = std::move(name);
  p.make = std::move(make);
  p.data = ProgramData(folder);
  return p;
}

}  // namespace mdfe::editor::testsupport
