// The five document editors as their tests see them: how to make each form
// (also with a New routine that fails on demand), its field tables, its
// texts, its schema and the folder of its test data. The suites run every
// case once per program.
#pragma once

#include <filesystem>
#include <functional>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "editor/template/editor_form.h"
#include "editor/template/field_table.h"
#include "platform/clock/clock.h"

namespace mdfe::editor::documents::testing {

struct DocumentProgram {
  const char* name;      // "bastiom": the program's test data folder, and the case name
  const char* title;     // T of the log lines
  const char* suffix;    // S of the proposed file name
  const char* schema;    // the published schema of its document
  const char* otherRoot; // a document of another unit, which "Abrir" refuses
  std::function<std::unique_ptr<EditorForm>()> make = {};
  // A form whose document routine raises whenever `fails` answers true.
  std::function<std::unique_ptr<EditorForm>(std::function<bool()> fails)> makeFailingNew = {};
  std::function<std::vector<const FieldTableView*>(const EditorForm&)> tables = {};
};

void PrintTo(const DocumentProgram& program, std::ostream* os);

// Bastiom, Dulmerak, Jastrovu, Nelquorn and Ulbrasko.
const std::vector<DocumentProgram>& DocumentPrograms();
const DocumentProgram& ProgramNamed(const std::string& name);

// documents/tests/data/<program>/<file>.
std::filesystem::path DataFile(const DocumentProgram& program, const std::string& file);

// Monday 14 December 2026, 15:30:45, as the log lines show it.
sv::TDateTime TestNow();
inline constexpr const char* kNow = "14/12/2026 15:30:45";

// The template's log lines with the program's title.
std::string Built(const DocumentProgram& program);
std::string BuildFailed(const DocumentProgram& program);
std::string Loaded(const DocumentProgram& program);
std::string LoadFailed(const DocumentProgram& program);
std::string Saved(const std::filesystem::path& path);
std::string SaveFailed();

// Every cell of the form as "grid key=value" lines, in the window's order.
std::string GridsText(const EditorForm& form);

// Compares with the golden file; a difference leaves the actual bytes beside
// the test program for review and fails the test.
void ExpectGolden(const std::string& actual, const DocumentProgram& program, const std::string& file);

}  // namespace mdfe::editor::documents::testing
