/*
 * Test helpers that check signed MDF-e output with outside programs and load sample documents.
 * Each check writes the bytes to a private temporary file, runs xmlsec1 or xmllint on it, copies
 * the program's output into `report` when one is given, and passes only on exit status 0.
 * ElementText cuts an element out of a document by plain text search.
 */
#include "signed_document_checks.h"

#include "platform/certpicker/testsupport/test_store.h"
#include "platform/files/files.h"

namespace mdfe::signing::testsupport {

namespace fs = std::filesystem;
using mdfe::testsupport::ReadFile;

namespace {

// A private file for a peer to read, removed afterwards.
platform::PrivateTempFile PeerInput(const std::string& bytes) {
  platform::PrivateTempFile file(".xml");
  file.Replace(bytes);
  return file;
}

std::string SchemaFolder() { return MDFE_SCHEMA_FOLDER; }

}  // namespace

bool VerifiesWithXmlsec(const std::string& bytes, const std::string& element, const fs::path& trusted,
                        std::string* report) {
  const platform::PrivateTempFile input = PeerInput(bytes);
  std::string output;
  // xmlsec1 takes attributes named Id on `element` as IDs, so the "#" + Id reference resolves, and
  // accepts only the PEM in `trusted` as a root.
  const int status = RunProgram({"xmlsec1", "--verify", "--id-attr:Id", element, "--trusted-pem", trusted.string(),
                                 input.Path().string()},
                                &output);
  if (report) *report = output;
  return status == 0;
}

bool ValidAgainstSchema(const std::string& bytes, const std::string& schema, std::string* report) {
  const platform::PrivateTempFile input = PeerInput(bytes);
  std::string output;
  // --nonet keeps xmllint from fetching anything over the network.
  const int status =
      RunProgram({"xmllint", "--noout", "--nonet", "--schema", SchemaFolder() + "/" + schema, input.Path().string()}, &output);
  if (report) *report = output;
  return status == 0;
}

std::string ElementText(const std::string& document, const std::string& tag) {
  const auto begin = document.find("<" + tag);
  // Empty when the opening tag is absent.
  if (begin == std::string::npos) return "";
  const std::string close = "</" + tag + ">";
  const auto end = document.find(close, begin);
  if (end == std::string::npos) return "";
  // For "<a Id='x'>t</a>" and tag "a": begin is 0 and end is 11, so the length is 11 + 4 - 0 = 15,
  // the whole element.
  return document.substr(begin, end + close.size() - begin);
}

std::string SampleMDFe() { return ReadFile(fs::path(MDFE_EXAMPLES_DATA) / "mdfe-exemplo.xml"); }
std::string SampleEvent() { return ReadFile(fs::path(MDFE_EXAMPLES_DATA) / "evento-encerramento.xml"); }

}  // namespace mdfe::signing::testsupport
