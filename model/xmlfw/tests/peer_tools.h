// Runs a test peer (xmllint) without a shell and collects what it printed.
#pragma once

#include <string>

#include "model/xmlfw/tests/test_files.h"
#include "testsupport/program.h"
#include "testsupport/shell_command.h"

namespace mdfe::test {

// The official schemas, kept at the top of the source tree.
inline std::string SchemaFile(const std::string& name) { return SourceFile("schemas/PL_MDFe_300a/" + name).string(); }

// xmllint's verdict on the file against the schema, with what it printed.
inline mdfe::testsupport::CommandResult ValidateWithSchema(const std::string& file, const std::string& schema) {
  mdfe::testsupport::CommandResult result;
  result.status = mdfe::testsupport::RunProgram({"xmllint", "--noout", "--schema", SchemaFile(schema), file}, &result.output);
  return result;
}

}  // namespace mdfe::test
