#include "platform/certstore/certificate_store.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <map>

#include "store_material.h"

namespace mdfe::platform {
namespace {

using namespace testsupport;
namespace fs = std::filesystem;

std::string Text(const sv::Octets& o) { return std::string(o.begin(), o.end()); }

class CertificateStoreTest : public ::testing::Test {
protected:
  void SetUp() override {
    store_ = home_.Path() / "data" / "mdfe" / "MY";
    fs::create_directories(store_);
  }
  void Put(const std::string& name, const std::string& bytes, mode_t mode = 0600) {
    WriteFile(store_ / name, bytes, mode);
  }
  static std::vector<std::string> Names(const StoreListing& l) {
    std::vector<std::string> names;
    for (const auto& r : l.rows) names.push_back(r.fileName);
    return names;
  }
  TempFolder home_;
  mdfe::testsupport::ScopedEnvironment dataHome_{"XDG_DATA_HOME", (home_.Path() / "data").string()};
  fs::path store_;
};

TEST_F(CertificateStoreTest, FolderFollowsXdgDataHome) {
  EXPECT_EQ(CertificateStore::DefaultFolder(), store_);
  EXPECT_EQ(CertificateStore().Folder(), store_);
  mdfe::testsupport::ScopedEnvironment home("HOME", "/home/motorista");
  {
    mdfe::testsupport::ScopedEnvironment relative("XDG_DATA_HOME", "relative/path");  // not absolute: ignored
    EXPECT_EQ(CertificateStore::DefaultFolder(), "/home/motorista/.local/share/mdfe/MY");
  }
  mdfe::testsupport::ScopedEnvironment unset("XDG_DATA_HOME", std::nullopt);
  EXPECT_EQ(CertificateStore::DefaultFolder(), "/home/motorista/.local/share/mdfe/MY");
}

TEST_F(CertificateStoreTest, MissingFolderIsAnEmptyStore) {
  const StoreListing l = CertificateStore(home_.Path() / "nothing").List();
  EXPECT_TRUE(l.rows.empty());
  EXPECT_TRUE(l.messages.empty());
}

TEST_F(CertificateStoreTest, EveryKindOfFileBecomesItsRow) {
  const StoreMaterial& m = Material();
  const bool root = geteuid() == 0;
  Put("a-pkcs8.pem", m.certA + m.keyA + m.caCert);
  Put("B-pkcs1.crt", m.keyBPkcs1 + m.certB + m.caCert);  // key first; upper case sorts first
  Put("c.der", m.certADer, 0644);
  Put("d.CER", m.certBDer, 0644);
  Put("e-armored.cer", m.certB + m.keyB, 0600);  // a .cer is a certificate only
  Put("f.p12", m.p12A);
  Put("g.pfx", m.p12A, 0644);                  // key readable by others: not used
  Put("h-group.pem", m.certA + m.keyA, 0640);  // group bit: not used
  Put("i-mismatch.pem", m.certA + m.keyB);
  Put("j-encrypted.pem", m.certA + m.keyAEncrypted);
  Put("k-ec.pem", m.certA + m.ecKey);
  Put("m-garbage.pem", "not a certificate\n");
  fs::create_symlink(store_ / "gone.pem", store_ / "n-dangling.pem");
  Put("o-password.p12", m.p12APassword);
  Put("p-bad.der", "\x30\x03\x02\x01", 0644);
  Put("readme.txt", "certificados da empresa\n", 0644);
  Put(".hidden.pem", m.certA, 0644);
  fs::create_directory(store_ / "sub.pem");
  if (root) {
    Put("l-foreign.pem", m.certA + m.keyA);  // belongs to someone else: key not used
    ASSERT_EQ(chown((store_ / "l-foreign.pem").c_str(), 65534, 65534), 0);
  } else {
    Put("q-unreadable.pem", m.certA, 0);
  }

  const StoreListing l = CertificateStore().List();
  std::vector<std::string> expected = {"B-pkcs1.crt", "a-pkcs8.pem", "c.der",         "d.CER",
                                       "e-armored.cer", "f.p12",     "g.pfx",         "h-group.pem",
                                       "i-mismatch.pem", "j-encrypted.pem", "k-ec.pem"};
  if (root) expected.push_back("l-foreign.pem");
  ASSERT_EQ(Names(l), expected);

  struct Row {
    const std::string* der;
    std::vector<const std::string*> chain;
    bool key;
  };
  const std::map<std::string, Row> rows = {
      {"B-pkcs1.crt", {&m.certBDer, {&m.caDer}, true}},   {"a-pkcs8.pem", {&m.certADer, {&m.caDer}, true}},
      {"c.der", {&m.certADer, {}, false}},                {"d.CER", {&m.certBDer, {}, false}},
      {"e-armored.cer", {&m.certBDer, {}, false}},        {"f.p12", {&m.certADer, {&m.caDer}, true}},
      {"g.pfx", {&m.certADer, {&m.caDer}, false}},        {"h-group.pem", {&m.certADer, {}, false}},
      {"i-mismatch.pem", {&m.certADer, {}, false}},       {"j-encrypted.pem", {&m.certADer, {}, false}},
      {"k-ec.pem", {&m.certADer, {}, false}},             {"l-foreign.pem", {&m.certADer, {}, false}},
  };
  for (const CertificateRow& r : l.rows) {
    SCOPED_TRACE(r.fileName);
    const Row& want = rows.at(r.fileName);
    EXPECT_EQ(Text(r.certificate), *want.der);
    ASSERT_EQ(r.chain.size(), want.chain.size());
    for (std::size_t i = 0; i < r.chain.size(); ++i) EXPECT_EQ(Text(r.chain[i]), *want.chain[i]);
    EXPECT_EQ(r.HasPrivateKey(), want.key);
  }

  // One message per skipped file and per key left unused, naming the file.
  std::map<std::string, std::string> messages;
  for (const StoreMessage& msg : l.messages) messages[msg.fileName] = msg.text;
  std::map<std::string, std::string> expectedStart = {
      {"g.pfx", "A chave privada de \"g.pfx\" foi ignorada: o arquivo precisa pertencer"},
      {"h-group.pem", "A chave privada de \"h-group.pem\" foi ignorada: o arquivo precisa pertencer"},
      {"i-mismatch.pem", "A chave privada de \"i-mismatch.pem\" foi ignorada: n\xC3\xA3o corresponde"},
      {"j-encrypted.pem", "A chave privada de \"j-encrypted.pem\" foi ignorada: chaves cifradas"},
      {"k-ec.pem", "A chave privada de \"k-ec.pem\" foi ignorada: n\xC3\xA3o \xC3\xA9 uma chave RSA"},
      {"m-garbage.pem", "N\xC3\xA3o foi poss\xC3\xADvel ler o arquivo de certificado \"m-garbage.pem\""},
      {"n-dangling.pem", "N\xC3\xA3o foi poss\xC3\xADvel ler o arquivo de certificado \"n-dangling.pem\""},
      {"o-password.p12", "N\xC3\xA3o foi poss\xC3\xADvel ler o arquivo de certificado \"o-password.p12\""},
      {"p-bad.der", "N\xC3\xA3o foi poss\xC3\xADvel ler o arquivo de certificado \"p-bad.der\""},
      {"readme.txt", "O arquivo \"readme.txt\" foi ignorado"},
  };
  if (root)
    expectedStart["l-foreign.pem"] = "A chave privada de \"l-foreign.pem\" foi ignorada: o arquivo precisa pertencer";
  else
    expectedStart["q-unreadable.pem"] = "N\xC3\xA3o foi poss\xC3\xADvel ler o arquivo de certificado \"q-unreadable.pem\"";
  EXPECT_EQ(messages.size(), expectedStart.size());
  for (const auto& [file, start] : expectedStart) EXPECT_EQ(messages[file].rfind(start, 0), 0u) << messages[file];

  // The same listing on every call: a row index names the same file.
  EXPECT_EQ(Names(CertificateStore().List()), expected);
}

// A file past 1 MiB is refused, whether its size said so when it was opened or
// only its content does (a file that grew since, or one whose size says 0, like
// those under /proc).
TEST_F(CertificateStoreTest, FilesPastOneMebibyteAreRefused) {
  Put("a-big.pem", std::string((1 << 20) + 1, 'x'), 0644);
  Put("b-limit.der", std::string(1 << 20, 'x'), 0644);  // at the limit: read and parsed
  const bool procFile = ReadFile("/proc/kallsyms").size() > (1u << 20);
  if (procFile) fs::create_symlink("/proc/kallsyms", store_ / "c-grows.pem");
  const StoreListing l = CertificateStore().List();
  EXPECT_TRUE(l.rows.empty());
  std::map<std::string, std::string> messages;
  for (const StoreMessage& msg : l.messages) messages[msg.fileName] = msg.text;
  const auto tooBig = [](const std::string& name) {
    return "N\xC3\xA3o foi poss\xC3\xADvel ler o arquivo de certificado \"" + name + "\": o arquivo \xC3\xA9 grande demais.";
  };
  EXPECT_EQ(messages["a-big.pem"], tooBig("a-big.pem"));
  EXPECT_NE(messages["b-limit.der"], tooBig("b-limit.der"));
  EXPECT_FALSE(messages["b-limit.der"].empty());
  if (procFile) {
    EXPECT_EQ(messages["c-grows.pem"], tooBig("c-grows.pem"));
  } else {
    GTEST_SKIP() << "no readable file whose size says less than its content";
  }
}

TEST_F(CertificateStoreTest, ByteWiseOrderOfNames) {
  const StoreMaterial& m = Material();
  for (const char* name : {"b.der", "B.der", "a.der", "_.der", "0.der", "\xC3\xA9.der", "Z.der"})
    Put(name, m.certADer, 0644);
  EXPECT_EQ(Names(CertificateStore().List()),
            (std::vector<std::string>{"0.der", "B.der", "Z.der", "_.der", "a.der", "b.der", "\xC3\xA9.der"}));
}

}  // namespace
}  // namespace mdfe::platform
