// libSelvarin exports its six functions and the shared-string C API, and
// nothing else.
#include <gtest/gtest.h>

#include <set>
#include <sstream>

#include "signed_document_checks.h"

namespace {

TEST(ExportedSymbols, ExactlyTheDocumentedNames) {
  std::string output;
  // nm -D --defined-only lists the dynamic symbols the library defines; a nonzero exit stops the
  // test and shows the output.
  ASSERT_EQ(mdfe::signing::testsupport::RunProgram({"nm", "-D", "--defined-only", SELVARIN_LIBRARY}, &output), 0)
      << output;
  std::set<std::string> names;
  std::istringstream lines(output);
  for (std::string line; std::getline(lines, line);) {
    std::istringstream fields(line);
    std::string address, kind, name;
    // Each line reads as address, kind and name; a line with fewer than three fields is skipped.
    if (fields >> address >> kind >> name) names.insert(name);
  }
  const std::set<std::string> expected = {
      "fncAssinarXML",         "fncAssinarXMLidx",        "fncAssinarXMLPath",      "fncAssinarXMLPathidx",
      "fncGeraChave_v100",     "fncDVMDFe",               "mdfe_string_create",     "mdfe_string_text",
      "mdfe_string_length",    "mdfe_string_free",        "mdfe_string_list_create", "mdfe_string_list_add",
      "mdfe_string_list_count", "mdfe_string_list_get",   "mdfe_string_list_free"};
  // Comparing whole sets fails on an extra export as well as on a missing one.
  EXPECT_EQ(names, expected) << output;
}

}  // namespace
