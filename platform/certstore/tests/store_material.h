// Keys and certificates made once per test program by the PKI builder: A
// (2048-bit, self-signed), B (1024-bit, issued by a test CA) and the CA, with
// the other forms of their keys the store reads or refuses.
#pragma once

#include <filesystem>
#include <string>

#include "testsupport/files.h"
#include "testsupport/peers.h"
#include "testsupport/program.h"
#include "testsupport/scoped_environment.h"
#include "testsupport/temp_folder.h"

namespace mdfe::platform::testsupport {

// The shared helpers (TempFolder, ReadFile, WriteFile, RunProgram, OpenSsl, the peers).
using namespace mdfe::testsupport;

struct StoreMaterial {
  std::filesystem::path dir;
  std::string certA, keyA, keyAEncrypted, certB, keyB, keyBPkcs1, caCert, ecKey;  // PEM; keyAEncrypted under "segredo"
  std::string certADer, certBDer, caDer;
  std::string p12A, p12APassword;  // A with the CA and no password; A alone under "x"
  std::string p12ALegacy;          // A with the CA, no password, RC2 and 3DES as older tools write it
  std::filesystem::path pubA, pubB, keyAFile;
};

const StoreMaterial& Material();

}  // namespace mdfe::platform::testsupport
