/*
 * Names parameterized cases after their program and builds paths into the source tree's test data.
 */
#include "editor/template/testsupport/program_description.h"

#include "testsupport/peers.h"

namespace mdfe::editor::testsupport {

void PrintTo(const ProgramDescription& program, std::ostream* os) { *os << program.name; }

// Capitalizes only the first letter: "tolventa" becomes "Tolventa"; an empty name stays empty.
std::string CaseName(const ::testing::TestParamInfo<ProgramDescription>& info) {
  std::string name = info.param.name;
  // The cast through unsigned char keeps toupper's argument valid for bytes above 127.
  if (!name.empty()) name[0] = static_cast<char>(std::toupper(static_cast<unsigned char>(name[0])));
  return name;
}

std::filesystem::path ProgramData(const std::string& folder) {
  return mdfe::testsupport::SourceFolder() / folder / "tests" / "data";
}

std::filesystem::path BindingSample(const std::string& unit, const std::string& file) {
  return mdfe::testsupport::SourceFolder() / "model" / unit / "tests" / "data" / file;
}

}  // namespace mdfe::editor::testsupport
