/*
 * Runs the peer programs through RunProcess with argument vectors, never a shell. It builds
 * argument lists for openssl, xmllint and xmlsec1, and finds schemas under the source tree.
 */
#include "testsupport/core/peers.h"

#include <stdlib.h>

namespace mdfe::testcore {

std::filesystem::path SourceFolder() {
  // An empty variable counts as unset.
  if (const char* root = ::getenv("MDFE_SOURCE_DIR"); root != nullptr && *root != '\0') return root;
  // Without the variable, the path fixed when this core was built is used.
  return MDFE_TESTCORE_SOURCE_DIR;
}

std::filesystem::path OfficialSchema(std::string_view name) {
  return SourceFolder() / "schemas" / "PL_MDFe_300a" / std::string(name);
}

ProcessResult RunOpenSsl(const std::vector<std::string>& arguments, const std::string& input) {
  std::vector<std::string> argv{"openssl"};
  argv.insert(argv.end(), arguments.begin(), arguments.end());
  // The input bytes reach openssl on its standard input.
  return RunProcess(argv, {.input = input});
}

namespace {

std::vector<std::string> XmllintArgs(const std::vector<std::string>& options, const std::string& input) {
  // --nonet keeps xmllint from loading resources over the network; the input always goes last,
  // after the options.
  std::vector<std::string> argv{"xmllint", "--nonet"};
  argv.insert(argv.end(), options.begin(), options.end());
  argv.push_back(input);
  return argv;
}

}  // namespace

ProcessResult Xmllint(const std::vector<std::string>& options, const std::filesystem::path& file) {
  return RunProcess(XmllintArgs(options, file.string()));
}

ProcessResult XmllintOnBytes(const std::vector<std::string>& options, const std::string& bytes) {
  // "-" makes xmllint read its document from standard input.
  return RunProcess(XmllintArgs(options, "-"), {.input = bytes});
}

ProcessResult ValidateAgainstSchema(const std::filesystem::path& file, const std::filesystem::path& schema) {
  return Xmllint({"--noout", "--schema", schema.string()}, file);
}

ProcessResult CanonicalByXmllint(const std::filesystem::path& file, bool exclusive) {
  return Xmllint({exclusive ? "--exc-c14n" : "--c14n"}, file);
}

ProcessResult VerifyWithXmlsec(const std::filesystem::path& file, const XmlsecVerification& verification) {
  // The caller's options go before the file, which xmlsec1 takes as the last argument.
  std::vector<std::string> argv{"xmlsec1", "--verify", "--trusted-pem", verification.trusted.string(), "--id-attr:Id",
                                verification.idElement};
  argv.insert(argv.end(), verification.options.begin(), verification.options.end());
  argv.push_back(file.string());
  return RunProcess(argv);
}

}  // namespace mdfe::testcore
