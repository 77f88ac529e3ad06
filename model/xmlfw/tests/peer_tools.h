// Runs a test peer (xmllint) without a shell and collects what it printed.
#pragma once

#include <string>

#include "model/xmlfw/tests/test_files.h"
#include "testsupport/peers.h"
#include "testsupport/shell_command.h"

namespace mdfe::test {

// The official schemas, kept at the top of the source tree.
inline std::string SchemaFile(const std::string& name) { return mdfe::testsupport::OfficialSchema(name).string(); }

// xmllint's verdict on the file against the schema, with what it printed.
inline mdfe::testsupport::CommandResult ValidateWithSchema(const std::string& file, const std::string& schema) {
  const mdfe::testsupport::ProcessResult r =
      mdfe::testsupport::ValidateAgainstSchema(file, mdfe::testsupport::OfficialSchema(schema));
  return {r.exitStatus && !r.timedOut ? *r.exitStatus : -1, r.output + r.errors};
}

}  // namespace mdfe::test
