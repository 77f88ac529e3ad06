// Runs a test peer (xmllint) without a shell and collects what it printed.
#pragma once

#include <cstdlib>
#include <string>
#include <vector>

#include "testsupport/program.h"

namespace mdfe::test {

struct PeerResult {
  int exitCode = -1;
  std::string output;  // standard output and standard error together
};

inline PeerResult RunPeer(const std::vector<std::string>& argv) {
  PeerResult result;
  result.exitCode = mdfe::testsupport::RunProgram(argv, &result.output);
  return result;
}

// The official schemas, kept with the MDF-e binding's test data.
inline std::string SchemaFile(const std::string& name) {
  const char* root = std::getenv("MDFE_SOURCE_DIR");
  return std::string(root != nullptr ? root : ".") + "/schemas/PL_MDFe_300a/" + name;
}

inline PeerResult ValidateWithSchema(const std::string& file, const std::string& schema) {
  return RunPeer({"xmllint", "--noout", "--schema", SchemaFile(schema), file});
}

}  // namespace mdfe::test
