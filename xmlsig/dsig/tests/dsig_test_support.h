// Helpers shared by the signature engine's tests: fixtures, a signing
// identity made at test time by the PKI builder (never stored in the tree),
// the signing library's road and the peers; documents, text and files come
// from the engine's shared test helpers.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "testsupport/peers.h"
#include "xmlsig/core/text.h"
#include "xmlsig/crypto/x509_certificate.h"
#include "xmlsig/dsig/dsig.h"
#include "xmlsig/testsupport/xml_test_helpers.h"
#include "xmlsig/xml/dom.h"

namespace sv::test {

using mdfe::testsupport::ProcessResult;
using mdfe::testsupport::Succeeded;

// A fixture under xmlsig/dsig/tests/data: its path and its bytes.
std::filesystem::path FixturePath(const std::string& name);
std::string Fixture(const std::string& name);


// What openssl printed for these arguments and input; the current test fails
// when it does not succeed.
std::string OpenSslOutput(const std::vector<std::string>& arguments, const std::string& input = {});

// A signing certificate issued by a test CA, with its private key reachable
// through the platform's key operation (the store's OpenSSL backend).
struct SigningIdentity {
  std::filesystem::path caCertificate;  // PEM, for --trusted-pem
  std::filesystem::path certificate;    // PEM of the leaf
  std::filesystem::path privateKey;     // PEM (PKCS#8) of the leaf
  std::unique_ptr<TSvX509Certificate> signer;  // the leaf, with its private part attached
};

// One identity per key size for the whole test program, issued by one CA;
// the files live in a temporary folder removed at exit.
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
ProcessResult VerifyWithXmlsec(const std::filesystem::path& file, const std::filesystem::path& ca,
                               const std::string& idElement, const std::vector<std::string>& options = {});

}  // namespace sv::test
