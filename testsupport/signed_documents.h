// Checks of a signed document, given as its bytes, with the real peers:
// xmlsec1 verifies the signature, xmllint validates against the published
// schemas; and the bundled samples the signing tests sign.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "testsupport/program.h"

namespace mdfe::testsupport {

// xmlsec1 --verify of `bytes`, the Id attribute registered on `element`, the
// certificate in KeyInfo trusted through `trusted` (PEM).
bool VerifiesWithXmlsec(const std::string& bytes, const std::string& element, const std::filesystem::path& trusted,
                        std::string* report = nullptr);

// xmllint --schema of `bytes` against one of the published schemas ("mdfe_v3.00.xsd").
bool ValidAgainstSchema(const std::string& bytes, const std::string& schema, std::string* report = nullptr);

// The text between the first "<tag" and the end of the matching "</tag>" ("" when absent).
std::string ElementText(const std::string& document, const std::string& tag);

// The signed document with one character of its first SignatureValue
// changed: still base64, no longer the signature (unchanged when it has none).
std::string WithSignatureValueAltered(std::string signedDocument);

// The samples bundled with the examples.
std::string SampleMDFe();
std::string SampleEvent();

}  // namespace mdfe::testsupport
