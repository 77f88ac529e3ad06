/*
 * Compares a text with a golden file; on a difference or an unreadable file it writes the actual
 * text beside the test binary and fails, naming both paths.
 */
#include "editor/template/testsupport/golden_file.h"

#include "testsupport/files.h"

namespace mdfe::editor::testsupport {

namespace fs = std::filesystem;

::testing::AssertionResult MatchesGolden(const std::string& actual, const fs::path& golden, const std::string& program) {
  // An unreadable file gives no value, which never equals the actual text, so it fails as well.
  const std::optional<std::string> expected = mdfe::testsupport::TryReadFile(golden);
  if (expected == actual) return ::testing::AssertionSuccess();
  // The file name carries the program's name so that programs sharing a golden file name do not
  // overwrite each other's output.
  const fs::path written =
      fs::read_symlink("/proc/self/exe").parent_path() / ("actual-" + program + "-" + golden.filename().string());
  mdfe::testsupport::WriteFile(written, actual);
  return ::testing::AssertionFailure() << golden << (expected ? " differs" : " cannot be read")
                                       << "; the actual text is in " << written;
}

}  // namespace mdfe::editor::testsupport
