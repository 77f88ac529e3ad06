// Keys and certificates made once per test program with the openssl command
// line: A (2048-bit, self-signed), B (1024-bit, issued by a test CA) and the CA.
#pragma once

#include "openssl_cli.h"

namespace mdfe::platform::testsupport {

struct StoreMaterial {
  std::filesystem::path dir;
  std::string certA, keyA, keyAEncrypted, certB, keyB, keyBPkcs1, caCert, ecKey;  // PEM
  std::string certADer, certBDer, caDer;
  std::string p12A, p12APassword;
  std::filesystem::path pubA, pubB, keyAFile;
};

const StoreMaterial& Material();

}  // namespace mdfe::platform::testsupport
