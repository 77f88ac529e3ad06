// Helpers shared by the signature engine's tests: documents, fixtures, and
// keys and certificates made at test time with the openssl command line
// (never stored in the tree); temporary folders, files and peer commands
// come from the shared test support.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "testsupport/error_of.h"
#include "testsupport/files.h"
#include "testsupport/shell_command.h"
#include "testsupport/temp_folder.h"
#include "xmlsig/core/text.h"
#include "xmlsig/crypto/x509_certificate.h"
#include "xmlsig/dsig/dsig.h"
#include "xmlsig/xml/dom.h"

namespace sv::test {

inline std::u16string U(std::string_view utf8) { return Utf8ToU16(utf8); }
inline std::string N(std::u16string_view text) { return U16ToUtf8(text); }
inline std::string N(const Octets& octets) { return std::string(octets.begin(), octets.end()); }

std::unique_ptr<TSvXMLDOMDocument> Load(std::string_view bytes);
// Method 0 in UTF-8, without the byte-order mark.
std::string Save(TSvXMLDOMDocument& doc);
// The first element with this qualified name in document order (none when absent).
TSvXMLDOMElement* FirstElement(TSvXMLDOMNode& root, std::u16string_view qualifiedName);
// The text with a CR before every LF.
std::string WithCRLF(const std::string& text);
// A fixture under xmlsig/dsig/tests/data: its path and its bytes.
std::filesystem::path FixturePath(const std::string& name);
std::string Fixture(const std::string& name);

// The shared helpers (TempFolder, ReadFile, WriteFile, Quote, RunCommand, ErrorOf).
using namespace mdfe::testsupport;

// A signing certificate issued by a test CA, with its private key reachable
// through the platform's key operation (the store's OpenSSL backend).
struct SigningIdentity {
  std::filesystem::path caCertificate;  // PEM, for --trusted-pem
  std::filesystem::path certificate;    // PEM of the leaf
  std::filesystem::path privateKey;     // PEM (PKCS#8) of the leaf
  std::unique_ptr<TSvX509Certificate> signer;  // the leaf, with its private part attached
};

// One identity per key size for the whole test program; the files live in a
// temporary folder removed at exit.
const SigningIdentity& Identity(int bits = 2048);

struct SignedParts {
  TSvXMLDOMElement* signature = nullptr;
  Octets digest;      // of the reference
  Octets signedData;  // the canonical SignedInfo that was signed
  Octets value;       // the signature value
};

// The signing library's road over `target` in `doc`: one reference to "#" +
// the target's Id with the enveloped-signature and Canonical XML transforms,
// RSA-SHA1, the certificate's X.509 data, prefix list "#default", Save under
// the document element. `ownSignature` false selects the enveloped-signature
// transform's mode that leaves every signature out.
SignedParts SignLikeTheLibrary(TSvXMLDOMDocument& doc, TSvXMLDOMElement& target,
                               const TSvX509Certificate& certificate, bool ownSignature = true);
// What the library front does afterwards: removes the first KeyValue, the
// first X509IssuerSerial and the first X509SubjectName in document order.
void StripKeyInfoLikeTheFront(TSvXMLDOMDocument& doc);

// xmlsec1 --verify of a file with the CA as the trusted certificate; the
// element named by idElement ("ns-uri:local") registers its Id attribute.
CommandResult VerifyWithXmlsec(const std::filesystem::path& file, const std::filesystem::path& ca,
                               const std::string& idElement, const std::string& extra = "");

}  // namespace sv::test
