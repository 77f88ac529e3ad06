/*
 * Checks signed XML with the external peers. For xmlsec1 the bytes are written into a private
 * temporary folder, while xmllint receives them through XmllintOnBytes. Report passes each run's
 * Describe() text to an optional caller string. Text helpers cut out an element and spoil a
 * signature value, and the sample readers load the bundled documents.
 */
#include "testsupport/signed_documents.h"

#include "testsupport/files.h"
#include "testsupport/peers.h"
#include "testsupport/temp_folder.h"

namespace mdfe::testsupport {

namespace fs = std::filesystem;

namespace {

// With a null report there is nowhere to write, so nothing is done.
void Report(const ProcessResult& r, std::string* report) {
  if (report) *report = r.Describe();
}

}  // namespace

bool VerifiesWithXmlsec(const std::string& bytes, const std::string& element, const fs::path& trusted,
                        std::string* report) {
  // The folder and the file go when the function returns, after xmlsec1 has finished with them.
  const TempFolder folder("mdfe-xmlsec-");
  WriteFile(folder / "signed.xml", bytes, 0600);
  const ProcessResult r = VerifyWithXmlsec(folder / "signed.xml", {.trusted = trusted, .idElement = element});
  Report(r, report);
  return r.Succeeded();
}

bool ValidAgainstSchema(const std::string& bytes, const std::string& schema, std::string* report) {
  // OfficialSchema turns a schema file name into its path, and the document goes to xmllint as
  // bytes.
  const ProcessResult r = XmllintOnBytes({"--noout", "--schema", OfficialSchema(schema).string()}, bytes);
  Report(r, report);
  return r.Succeeded();
}

std::string ElementText(const std::string& document, const std::string& tag) {
  const auto begin = document.find("<" + tag);
  if (begin == std::string::npos) return "";
  const std::string close = "</" + tag + ">";
  const auto end = document.find(close, begin);
  if (end == std::string::npos) return "";
  // The result includes both tags; for example, "<a><b>x</b></a>" with tag "b" gives "<b>x</b>".
  return document.substr(begin, end + close.size() - begin);
}

std::string WithSignatureValueAltered(std::string signedDocument) {
  const std::string open = "<SignatureValue>";
  const auto at = signedDocument.find(open);
  // The value must have at least 11 characters before the next '<', because the 11th one is
  // changed; otherwise the document comes back unchanged.
  if (at == std::string::npos || signedDocument.find('<', at + open.size()) < at + open.size() + 11)
    return signedDocument;
  char& c = signedDocument[at + open.size() + 10];
  // A and B are both base64 characters, so swapping one for the other keeps the text base64 while
  // changing the decoded signature.
  c = c == 'A' ? 'B' : 'A';
  return signedDocument;
}

// Both samples are read from the source tree, so the tests work from any build folder.
std::string SampleMDFe() { return ReadFile(SourceFolder() / "examples/data/mdfe-exemplo.xml"); }
std::string SampleEvent() { return ReadFile(SourceFolder() / "examples/data/evento-encerramento.xml"); }

}  // namespace mdfe::testsupport
