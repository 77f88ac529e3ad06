/*
 * Writes the bytes to a file in a fresh temporary folder and validates it with the named published
 * schema. Only the output lines that report validity errors are kept, with the file path cut from
 * their start.
 */
#include "editor/template/testsupport/schema_errors.h"

#include <filesystem>
#include <sstream>

#include "testsupport/files.h"
#include "testsupport/peers.h"
#include "testsupport/temp_folder.h"

namespace mdfe::editor::testsupport {

std::vector<std::string> SchemaErrors(const std::string& bytes, const std::string& schema) {
  mdfe::testsupport::TempFolder folder("program-schema-");
  const std::filesystem::path file = folder.Path() / "documento.xml";
  mdfe::testsupport::WriteFile(file, bytes);
  const auto result = mdfe::testsupport::ValidateAgainstSchema(file, mdfe::testsupport::OfficialSchema(schema));
  std::vector<std::string> errors;
  std::istringstream lines(result.errors);
  for (std::string line; std::getline(lines, line);) {
    if (line.find("validity error") == std::string::npos) continue;
    // The temporary path changes with every run, so it is removed to make the lines read the same
    // each time.
    if (line.starts_with(file.string())) line.erase(0, file.string().size());
    errors.push_back(line);
  }
  // A failed run with no validity-error line, such as a document that is not well formed, still
  // gives one line, so an empty result means only a valid document.
  if (!result.Succeeded() && errors.empty()) errors.push_back(result.Describe());
  return errors;
}

}  // namespace mdfe::editor::testsupport
