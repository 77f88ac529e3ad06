#include "platform/certstore/certificate_store.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <functional>
#include <map>
#include <openssl/evp.h>

#include "store_material.h"
#include "xmlsig/crypto/x509_certificate.h"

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
  Put("f2-legacy.pfx", m.p12ALegacy);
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
                                       "e-armored.cer", "f.p12",     "f2-legacy.pfx", "g.pfx",         "h-group.pem",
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
      {"f2-legacy.pfx", {&m.certADer, {&m.caDer}, true}},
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
      {"i-mismatch.pem", "A chave privada de \"i-mismatch.pem\" foi ignorada: não corresponde"},
      {"j-encrypted.pem", "A chave privada de \"j-encrypted.pem\" foi ignorada: chaves cifradas"},
      {"k-ec.pem", "A chave privada de \"k-ec.pem\" foi ignorada: não é uma chave RSA"},
      {"m-garbage.pem", "Não foi possível ler o arquivo de certificado \"m-garbage.pem\""},
      {"n-dangling.pem", "Não foi possível ler o arquivo de certificado \"n-dangling.pem\""},
      {"o-password.p12", "Não foi possível ler o arquivo de certificado \"o-password.p12\""},
      {"p-bad.der", "Não foi possível ler o arquivo de certificado \"p-bad.der\""},
      {"readme.txt", "O arquivo \"readme.txt\" foi ignorado"},
  };
  if (root)
    expectedStart["l-foreign.pem"] = "A chave privada de \"l-foreign.pem\" foi ignorada: o arquivo precisa pertencer";
  else
    expectedStart["q-unreadable.pem"] = "Não foi possível ler o arquivo de certificado \"q-unreadable.pem\"";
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
    return "Não foi possível ler o arquivo de certificado \"" + name + "\": o arquivo é grande demais.";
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
  for (const char* name : {"b.der", "B.der", "a.der", "_.der", "0.der", "é.der", "Z.der"})
    Put(name, m.certADer, 0644);
  EXPECT_EQ(Names(CertificateStore().List()),
            (std::vector<std::string>{"0.der", "B.der", "Z.der", "_.der", "a.der", "b.der", "é.der"}));
}

// One process, one store folder, listed again after each change: an entry is
// handed out again only while its file is exactly what it was decoded from,
// and an entry whose file changed or went is let go (its key freed, and
// wiped by OpenSSL, once no row holds it).
TEST_F(CertificateStoreTest, DecodedKeysServeWhileTheirFileStaysAsItWas) {
  const StoreMaterial& m = Material();
  enum Key { Same, Fresh, None };
  struct Step {
    const char* what;
    std::function<void()> change;
    const std::string* certificate;  // of row "a"; nullptr: no row "a"
    Key key;                         // of row "a", against the previous listing
    bool earlierKeyFreed;            // the previous listing's key of row "a" is gone
  };
  const fs::path a = store_ / "a.pem";
  const Step steps[] = {
      {"first listing", [&] { Put("a.pem", m.certA + m.keyA); }, &m.certADer, Fresh, false},
      {"unchanged", [] {}, &m.certADer, Same, false},
      {"same bytes written again", [&] { Put("a.pem", m.certA + m.keyA); }, &m.certADer, Same, false},
      {"rewritten with another key", [&] { Put("a.pem", m.certB + m.keyB); }, &m.certBDer, Fresh, true},
      {"mode loosened to 0644", [&] { fs::permissions(a, fs::perms::group_read | fs::perms::others_read, fs::perm_options::add); },
       &m.certBDer, None, true},
      {"mode back to 0600", [&] { fs::permissions(a, fs::perms::owner_read | fs::perms::owner_write, fs::perm_options::replace); },
       &m.certBDer, Fresh, false},
      {"removed", [&] { fs::remove(a); }, nullptr, None, true},
      {"restored", [&] { Put("a.pem", m.certB + m.keyB); }, &m.certBDer, Fresh, false},
      {"a PKCS #12 file", [&] {
         fs::remove(a);
         Put("a.p12", m.p12A);
       }, &m.certADer, Fresh, true},
      {"the PKCS #12 file again", [] {}, &m.certADer, Same, false},
      {"an older PKCS #12 file (RC2)", [&] { Put("a.p12", m.p12ALegacy); }, &m.certADer, Fresh, true},
      {"the older PKCS #12 file again", [] {}, &m.certADer, Same, false},
  };
  std::shared_ptr<const sv::PrivateKeyOperation> previous;
  for (const Step& step : steps) {
    SCOPED_TRACE(step.what);
    step.change();
    std::weak_ptr<const sv::PrivateKeyOperation> earlier = previous;
    previous.reset();  // only the store may still hold it
    StoreListing l = CertificateStore().List();
    const auto row = std::find_if(l.rows.begin(), l.rows.end(), [](const CertificateRow& r) { return r.fileName.rfind("a.", 0) == 0; });
    if (!step.certificate) {
      EXPECT_EQ(row, l.rows.end());
    } else {
      ASSERT_NE(row, l.rows.end());
      EXPECT_EQ(Text(row->certificate), *step.certificate);
      switch (step.key) {
        case Same: EXPECT_EQ(row->privateKey, earlier.lock()); break;
        case Fresh:
          ASSERT_TRUE(row->privateKey);
          EXPECT_NE(row->privateKey, earlier.lock());
          break;
        case None: EXPECT_FALSE(row->privateKey); break;
      }
      previous = row->privateKey;
    }
    EXPECT_EQ(earlier.expired(), step.earlierKeyFreed || earlier.lock() == nullptr);
  }
  // The older algorithms served that one file only: the process's own context never has them.
  EVP_CIPHER* rc2 = EVP_CIPHER_fetch(nullptr, "RC2-40-CBC", nullptr);
  EXPECT_EQ(rc2, nullptr);
  EVP_CIPHER_free(rc2);
}

// The engine's reading of a row's certificate is kept with what the file
// decoded to: the same object while the file stays as it was, a fresh one
// (with the key the file now gives, or none) as soon as it changed or was
// loosened, and the earlier one goes with its entry.
TEST_F(CertificateStoreTest, EngineCertificatesServeWhileTheirFileStaysAsItWas) {
  const StoreMaterial& m = Material();
  enum Object { Same, Fresh };
  struct Step {
    const char* what;
    std::function<void()> change;
    const std::string* certificate;
    Object object;  // against the previous listing
    bool withKey;
  };
  const fs::path a = store_ / "a.pem";
  const Step steps[] = {
      {"first listing", [&] { Put("a.pem", m.certA + m.keyA); }, &m.certADer, Fresh, true},
      {"unchanged", [] {}, &m.certADer, Same, true},
      {"same bytes written again", [&] { Put("a.pem", m.certA + m.keyA); }, &m.certADer, Same, true},
      {"rewritten with another certificate", [&] { Put("a.pem", m.certB + m.keyB); }, &m.certBDer, Fresh, true},
      {"mode loosened to 0644", [&] { fs::permissions(a, fs::perms::group_read | fs::perms::others_read, fs::perm_options::add); },
       &m.certBDer, Fresh, false},
      {"mode back to 0600", [&] { fs::permissions(a, fs::perms::owner_read | fs::perms::owner_write, fs::perm_options::replace); },
       &m.certBDer, Fresh, true},
      {"unchanged again", [] {}, &m.certBDer, Same, true},
  };
  std::shared_ptr<const sv::TSvX509Certificate> previous;
  for (const Step& step : steps) {
    SCOPED_TRACE(step.what);
    step.change();
    std::weak_ptr<const sv::TSvX509Certificate> earlier = previous;
    previous.reset();  // only the store may still hold it
    const StoreListing l = CertificateStore().List();
    ASSERT_EQ(Names(l), std::vector<std::string>{"a.pem"});
    const CertificateRow& row = l.rows[0];
    ASSERT_TRUE(row.engineCertificate) << row.engineError;
    EXPECT_EQ(Text(row.engineCertificate->EncodedOctets()), *step.certificate);
    EXPECT_EQ(row.engineCertificate->StoreName(), u"MY");
    EXPECT_EQ(row.engineCertificate->PrivateKeyPresent(), step.withKey);
    EXPECT_EQ(row.engineCertificate->PrivateKey(), row.privateKey);
    if (step.object == Same) {
      EXPECT_EQ(row.engineCertificate, earlier.lock());
    } else {
      EXPECT_NE(row.engineCertificate, earlier.lock());
      EXPECT_TRUE(earlier.expired());  // dropped with the entry it was read with
    }
    previous = row.engineCertificate;
  }
}

// Two files holding one key: each is its own row with its own key, and both sign.
TEST_F(CertificateStoreTest, TwoRowsWithOneKey) {
  const StoreMaterial& m = Material();
  Put("a.pem", m.certA + m.keyA);
  Put("a-copy.pem", m.keyA + m.certA);
  const StoreListing first = CertificateStore().List();
  const StoreListing second = CertificateStore().List();
  ASSERT_EQ(Names(second), (std::vector<std::string>{"a-copy.pem", "a.pem"}));
  for (std::size_t i = 0; i < 2; ++i) {
    ASSERT_TRUE(second.rows[i].privateKey);
    EXPECT_EQ(second.rows[i].privateKey, first.rows[i].privateKey);
    EXPECT_EQ(second.rows[i].privateKey->SignDigest(sv::HashAlgorithm::SHA1, sv::Octets(20, 7)),
              first.rows[1 - i].privateKey->SignDigest(sv::HashAlgorithm::SHA1, sv::Octets(20, 7)));
  }
  EXPECT_NE(second.rows[0].privateKey, second.rows[1].privateKey);
}

}  // namespace
}  // namespace mdfe::platform
