// Keys and certificates made at test time with the openssl command line, in
// a private folder that goes away with the builder: certificate authorities,
// leaves they issue, self-signed certificates and PKCS#12 files. Nothing of
// it is ever kept in the tree.
#pragma once

#include <chrono>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "testsupport/core/temp_folder.h"

namespace mdfe::testcore {

struct CertificateRequest {
  // Base of the file names in the builder's folder ("ca" gives ca.pem,
  // ca.der and ca.key.pem); "certificate1", "certificate2", ... when empty.
  std::string name = {};
  // openssl's form, UTF-8: "/C=BR/O=Transportes Exemplo/CN=EXEMPLO:12345678000195";
  // a "+" joins two attributes into one RDN ("\+" is a plain plus).
  std::string subject = "/CN=Teste";
  int bits = 2048;     // RSA key size
  std::string serial = {};  // positive, in hexadecimal ("0A1FC3", "8F01", "1"); a random one when empty
  int days = 365;      // validity from now, unless the dates below are given
  std::optional<std::chrono::sys_seconds> notBefore = {}, notAfter = {};
  // openssl extension lines ("keyUsage=critical,digitalSignature") in place
  // of the kind's own: a self-signed certificate gets what `openssl req
  // -x509` gives, an authority basicConstraints CA:TRUE and keyCertSign, a
  // leaf CA:FALSE and digitalSignature, nonRepudiation.
  std::optional<std::vector<std::string>> extensions = {};
};

struct IssuedCertificate {
  std::string name;
  std::filesystem::path certificateFile;  // PEM
  std::filesystem::path derFile;          // DER
  std::filesystem::path keyFile;          // PEM, PKCS#8, unencrypted, mode 0600
  std::string certificatePem, certificateDer, keyPem;
};

struct Pkcs12Request {
  std::string name = {};  // the file is <name>.p12; "<certificate>.p12" when empty
  std::string password = {};  // may be empty
  std::vector<const IssuedCertificate*> chain = {};  // further certificates in the file
  // Made with `openssl pkcs12 -export -legacy`: RC2 and 3DES under SHA-1, as
  // older Windows exports are, instead of OpenSSL 3's AES and PBKDF2.
  bool legacy = false;
};

struct Pkcs12File {
  std::filesystem::path file;
  std::string bytes;
};

// Throws std::runtime_error, with what openssl said, when a step fails. One
// thread at a time: the issues share the folder's openssl database.
class PkiBuilder {
public:
  explicit PkiBuilder(std::string_view prefix = "mdfe-pki-");
  PkiBuilder(const PkiBuilder&) = delete;
  PkiBuilder& operator=(const PkiBuilder&) = delete;

  const std::filesystem::path& Folder() const { return folder_.Path(); }

  IssuedCertificate SelfSigned(const CertificateRequest& request);
  IssuedCertificate Authority(const CertificateRequest& request);  // self-signed, for issuing
  IssuedCertificate Leaf(const IssuedCertificate& issuer, const CertificateRequest& request);
  Pkcs12File Pkcs12(const IssuedCertificate& certificate, const Pkcs12Request& request = {});

private:
  IssuedCertificate Issue(const IssuedCertificate* issuer, const CertificateRequest& request,
                          const std::vector<std::string>& extensionDefaults);
  std::filesystem::path File(const std::string& name) const { return folder_.Path() / name; }

  TempFolder folder_;
  int made_ = 0;
};

}  // namespace mdfe::testcore
