// Seeds for fuzz_der, made when the fuzzers run: a certificate with a
// multi-valued RDN, as DER and as the base64 body of its PEM form. Its key
// goes with the PKI builder's folder.
//   make_der_seeds <corpus folder>
#include <cstdio>
#include <exception>
#include <filesystem>
#include <sstream>
#include <string>

#include "testsupport/core/files.h"
#include "testsupport/core/pki.h"

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: make_der_seeds <corpus folder>\n");
    return 2;
  }
  try {
    mdfe::testcore::PkiBuilder pki("mdfe-der-seeds-");
    const mdfe::testcore::IssuedCertificate c =
        pki.SelfSigned({.subject = "/C=BR/O=Transportes/CN=Seed+serialNumber=1", .bits = 1024, .days = 30});
    const std::filesystem::path corpus = argv[1];
    mdfe::testcore::WriteFile(corpus / "cert.der", c.certificateDer);
    std::istringstream lines(c.certificatePem);
    std::string base64;
    for (std::string line; std::getline(lines, line);)
      if (line.find("-----") == std::string::npos) base64 += line + "\n";
    mdfe::testcore::WriteFile(corpus / "cert.b64", base64);
  } catch (const std::exception& e) {
    std::fprintf(stderr, "make_der_seeds: %s\n", e.what());
    return 1;
  }
  return 0;
}
