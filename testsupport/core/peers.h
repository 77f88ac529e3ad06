// The programs tests compare with: openssl, xmllint (schemas, canonical
// XML) and xmlsec1 (signature verification), run without a shell.
#pragma once

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "testsupport/core/process.h"

namespace mdfe::testcore {

// The top of the source tree: MDFE_SOURCE_DIR when set (CTest sets it for
// every test), else the tree this core was built from.
std::filesystem::path SourceFolder();

// One of the published schemas kept under schemas/PL_MDFe_300a ("mdfe_v3.00.xsd").
std::filesystem::path OfficialSchema(std::string_view name);

// openssl with these arguments, `input` on its standard input.
ProcessResult RunOpenSsl(const std::vector<std::string>& arguments, const std::string& input = {});

// xmllint --nonet with `options` on a file, or on bytes given on standard input.
ProcessResult Xmllint(const std::vector<std::string>& options, const std::filesystem::path& file);
ProcessResult XmllintOnBytes(const std::vector<std::string>& options, const std::string& bytes);

// xmllint --schema: succeeds when the file is valid against the schema.
ProcessResult ValidateAgainstSchema(const std::filesystem::path& file, const std::filesystem::path& schema);

// xmllint's canonical form of the file, in `output`: Canonical XML 1.0 with
// comments (--c14n), or Exclusive XML Canonicalization with comments (--exc-c14n).
ProcessResult CanonicalByXmllint(const std::filesystem::path& file, bool exclusive = false);

// xmlsec1 --verify of a file.
struct XmlsecVerification {
  std::filesystem::path trusted = {};  // PEM certificate of the trusted issuer (--trusted-pem)
  std::string idElement = {};     // "namespace-uri:local-name" whose Id attribute is an ID (--id-attr:Id)
  std::vector<std::string> options = {};  // more xmlsec1 options, before the file
};
ProcessResult VerifyWithXmlsec(const std::filesystem::path& file, const XmlsecVerification& verification);

}  // namespace mdfe::testcore
