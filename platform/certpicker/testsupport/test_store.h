// Test support for every test that lists or signs with the certificate store
// (the picker, both libraries, the programs that sign): certificates and keys
// made once per test program by the PKI builder (never committed), and a
// temporary certificate store and host folder for each test.
#pragma once

#include <sys/types.h>

#include <filesystem>
#include <functional>
#include <memory>
#include <string>

#include "platform/hostfolder/host_folder.h"
#include "testsupport/core/child.h"
#include "testsupport/files.h"
#include "testsupport/scoped_environment.h"
#include "testsupport/temp_folder.h"

namespace mdfe::platform::testsupport {

using mdfe::testsupport::ReadFile;
using mdfe::testsupport::WriteFile;

// Made once per process by the PKI builder, in a temporary folder.
//   A  "TRANSPORTES EXEMPLO LTDA:11222333000181", self-signed, serial 0A 1F C3, 2048-bit key, 365 days
//   B  organization only, issued by the CA (organization only), serial 00 8F 01, 2048-bit key, 30 days
//   C  neither CN nor O, self-signed, 365 days, stored without its key
struct Material {
  std::string certA, keyA, certB, keyB;      // PEM
  std::string certADer, certBDer, certCDer;  // DER
  std::string p12A, p12ALegacy;              // A and its key without a password; the second as older tools write it (RC2)
  std::filesystem::path certAFile, caFile;   // PEM files, for peers (xmlsec1 --trusted-pem)
};
const Material& Certificates();

// A client certificate as ICP-Brasil issues one, made once per process by
// the PKI builder: a root, an AC intermediate it issued, and the carrier's
// certificate the intermediate issued (2048-bit RSA with its key, 30 days).
// A server that trusts only the root takes the leaf only with the
// intermediate beside it.
struct ChainedMaterial {
  std::string rootPem, rootDer, intermediatePem, intermediateDer, leafPem, leafDer, leafKey;
};
const ChainedMaterial& ChainedCertificates();

// The three rows "a.pem" (A with key), "b.pem" (B with key), "c.der" (C), in this order.
inline constexpr int kRowA = 0, kRowB = 1, kRowC = 2;

// For one test: XDG_DATA_HOME points at a fresh folder whose "mdfe/MY" is the
// store, and the host folder at a fresh folder of its own. Both are restored
// and removed afterwards.
class TestStore {
public:
  TestStore();
  ~TestStore();
  TestStore(const TestStore&) = delete;
  TestStore& operator=(const TestStore&) = delete;

  const std::filesystem::path& Root() const { return root_.Path(); }
  std::filesystem::path Store() const { return root_ / "data" / "mdfe" / "MY"; }
  std::filesystem::path Host() const { return root_ / "host"; }

  void Put(const std::string& name, const std::string& bytes, mode_t mode = 0600) const;
  void PutStandardRows() const;  // a.pem, b.pem, c.der

  // Hands the whole folder (store, host folder, everything put in them) to
  // the user testcore::UnprivilegedUser() names, so that a child run as that user
  // finds its store and may write its documents.
  void GiveToUnprivilegedUser() const;

private:
  // Destroyed in reverse: the host folder, then XDG_DATA_HOME, then the folder itself.
  mdfe::testsupport::TempFolder root_{"selvarin-test-"};
  mdfe::testsupport::ScopedEnvironment dataHome_;
  std::unique_ptr<platform::ScopedHostFolder> host_;
};

// A child run as an ordinary user when the tests run as root (testsupport/core/child.h).
using mdfe::testcore::ChildResult;
using mdfe::testcore::RunAsUnprivilegedUser;
using mdfe::testcore::UnprivilegedGroup;
using mdfe::testcore::UnprivilegedUser;

}  // namespace mdfe::platform::testsupport
