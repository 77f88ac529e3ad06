// The PKI builder, judged by openssl itself: chains verify, every choice of
// the request is in the certificate, PKCS#12 files open as they should.
#include <sys/stat.h>

#include <chrono>
#include <filesystem>

#include "testsupport/files.h"
#include "testsupport/peers.h"
#include "testsupport/pki.h"

namespace mdfe::testsupport {
namespace {

using namespace std::chrono;

// One builder for the program: keys are the slow part.
PkiBuilder& Builder() {
  static PkiBuilder builder("mdfe-pki-test-");
  return builder;
}

const IssuedCertificate& Ca() {
  static const IssuedCertificate ca = Builder().Authority({.name = "ca", .subject = "/C=BR/O=Autoridade Teste/CN=AC Teste"});
  return ca;
}

// What openssl x509 prints for the certificate with these options.
std::string X509(const IssuedCertificate& c, std::vector<std::string> options) {
  options.insert(options.begin(), {"x509", "-noout", "-in", c.certificateFile.string()});
  const ProcessResult r = RunOpenSsl(options);
  EXPECT_TRUE(Succeeded(r));
  return r.output;
}

bool ValidIn(const IssuedCertificate& c, seconds from_now) {
  return RunOpenSsl({"x509", "-noout", "-checkend", std::to_string(from_now.count()), "-in", c.certificateFile.string()})
      .Succeeded();
}

TEST(CorePkiBuilder, AnAuthorityIssuesLeavesThatVerifyAgainstItOnly) {
  const IssuedCertificate leaf = Builder().Leaf(Ca(), {.subject = "/CN=Folha"});
  const IssuedCertificate other = Builder().Authority({.subject = "/CN=Outra AC"});
  const ProcessResult ok = RunOpenSsl({"verify", "-CAfile", Ca().certificateFile.string(), leaf.certificateFile.string()});
  EXPECT_TRUE(Succeeded(ok));
  EXPECT_FALSE(
      RunOpenSsl({"verify", "-CAfile", other.certificateFile.string(), leaf.certificateFile.string()}).Succeeded());
  EXPECT_EQ(X509(leaf, {"-issuer", "-nameopt", "RFC2253"}), "issuer=CN=AC Teste,O=Autoridade Teste,C=BR\n");

  const IssuedCertificate self = Builder().SelfSigned({.subject = "/CN=Proprio"});
  EXPECT_TRUE(Succeeded(RunOpenSsl({"verify", "-CAfile", self.certificateFile.string(), self.certificateFile.string()})));
  EXPECT_EQ(X509(self, {"-issuer", "-nameopt", "RFC2253"}), "issuer=CN=Proprio\n");
}

TEST(CorePkiBuilder, TheCertificateCarriesWhatTheRequestAsks) {
  const IssuedCertificate c = Builder().Leaf(
      Ca(), {.name = "asked",
             .subject = "/C=BR/O=Transportes São João/CN=EMPRESA:12345678000195+serialNumber=123",
             .bits = 1024,
             .serial = "8F01",
             .notBefore = sys_days{2020y / January / 2} + hours(3),
             .notAfter = sys_days{2051y / December / 31} + hours(23) + minutes(59) + seconds(58)});
  EXPECT_EQ(c.certificateFile, Builder().Folder() / "asked.pem");
  EXPECT_EQ(X509(c, {"-subject", "-nameopt", "RFC2253,-esc_msb"}),
            "subject=CN=EMPRESA:12345678000195+serialNumber=123,O=Transportes São João,C=BR\n");
  EXPECT_EQ(X509(c, {"-serial"}), "serial=8F01\n");
  EXPECT_EQ(X509(c, {"-startdate", "-enddate"}), "notBefore=Jan  2 03:00:00 2020 GMT\nnotAfter=Dec 31 23:59:58 2051 GMT\n");
  EXPECT_NE(X509(c, {"-text"}).find("Public-Key: (1024 bit)"), std::string::npos);
}

TEST(CorePkiBuilder, ValidityRunsFromNowForTheDaysAsked) {
  const IssuedCertificate c = Builder().SelfSigned({.days = 30});
  EXPECT_TRUE(ValidIn(c, seconds(0)));
  EXPECT_TRUE(ValidIn(c, days(29)));
  EXPECT_FALSE(ValidIn(c, days(31)));
  const auto now = time_point_cast<seconds>(system_clock::now());
  const IssuedCertificate expired = Builder().SelfSigned({.notBefore = now - days(10), .notAfter = now - days(1)});
  EXPECT_FALSE(ValidIn(expired, seconds(0)));
}

TEST(CorePkiBuilder, KeyCertificateAndBytesBelongTogether) {
  const IssuedCertificate c = Builder().Leaf(Ca(), {.bits = 1024});
  const ProcessResult fromKey = RunOpenSsl({"pkey", "-pubout", "-in", c.keyFile.string()});
  ASSERT_TRUE(Succeeded(fromKey));
  EXPECT_EQ(X509(c, {"-pubkey"}), fromKey.output);
  EXPECT_EQ(testcore::ReadFile(c.certificateFile), c.certificatePem);
  EXPECT_EQ(testcore::ReadFile(c.derFile), c.certificateDer);
  EXPECT_EQ(testcore::ReadFile(c.keyFile), c.keyPem);
  EXPECT_EQ(RunOpenSsl({"x509", "-outform", "DER"}, c.certificatePem).output, c.certificateDer);
  EXPECT_EQ(c.keyPem.rfind("-----BEGIN PRIVATE KEY-----", 0), 0u);
  struct stat info {};
  ASSERT_EQ(::stat(c.keyFile.c_str(), &info), 0);
  EXPECT_EQ(info.st_mode & 07777, 0600u);
}

TEST(CorePkiBuilder, SerialsAreRandomUnlessGivenAndMayRepeat) {
  const IssuedCertificate a = Builder().SelfSigned({.bits = 1024}), b = Builder().SelfSigned({.bits = 1024});
  EXPECT_NE(X509(a, {"-serial"}), X509(b, {"-serial"}));
  const IssuedCertificate c = Builder().SelfSigned({.bits = 1024, .serial = "0A1FC3"});
  const IssuedCertificate d = Builder().Leaf(Ca(), {.bits = 1024, .serial = "0A1FC3"});
  EXPECT_EQ(X509(c, {"-serial"}), "serial=0A1FC3\n");
  EXPECT_EQ(X509(d, {"-serial"}), "serial=0A1FC3\n");
  EXPECT_EQ(X509(Builder().SelfSigned({.bits = 1024, .serial = "1"}), {"-serial"}), "serial=01\n");
}

struct ExtensionCase {
  const char* name;
  std::function<IssuedCertificate()> make;
  const char* expected;  // openssl x509 -ext basicConstraints,keyUsage,subjectAltName
};

void PrintTo(const ExtensionCase& c, std::ostream* os) { *os << c.name; }

class CorePkiExtensions : public ::testing::TestWithParam<ExtensionCase> {};

TEST_P(CorePkiExtensions, EachKindCarriesItsOwn) {
  const IssuedCertificate c = GetParam().make();
  EXPECT_EQ(X509(c, {"-ext", "basicConstraints,keyUsage,subjectAltName"}), GetParam().expected);
}

const ExtensionCase kExtensions[] = {
    {"Authority", [] { return Ca(); },
     "X509v3 Basic Constraints: critical\n    CA:TRUE\nX509v3 Key Usage: critical\n    Certificate Sign, CRL Sign\n"},
    {"Leaf", [] { return Builder().Leaf(Ca(), {.bits = 1024}); },
     "X509v3 Basic Constraints: \n    CA:FALSE\nX509v3 Key Usage: critical\n    Digital Signature, Non Repudiation\n"},
    {"SelfSigned", [] { return Builder().SelfSigned({.bits = 1024}); },
     "X509v3 Basic Constraints: critical\n    CA:TRUE\n"},
    {"Asked", [] {
       return Builder().Leaf(Ca(), {.bits = 1024,
                                    .extensions = std::vector<std::string>{"subjectAltName=DNS:mdfe.sefaz.example",
                                                                           "extendedKeyUsage=serverAuth"}});
     },
     "X509v3 Subject Alternative Name: \n    DNS:mdfe.sefaz.example\n"},
};

INSTANTIATE_TEST_SUITE_P(Kinds, CorePkiExtensions, ::testing::ValuesIn(kExtensions),
                         [](const ::testing::TestParamInfo<ExtensionCase>& p) { return std::string(p.param.name); });

int CertificatesIn(const std::string& pem) {
  int count = 0;
  for (std::size_t at = 0; (at = pem.find("-----BEGIN CERTIFICATE-----", at)) != std::string::npos; ++at) ++count;
  return count;
}

TEST(CorePkiBuilder, Pkcs12HoldsKeyCertificateAndChainUnderItsPassword) {
  const IssuedCertificate leaf = Builder().Leaf(Ca(), {.name = "titular", .bits = 1024});
  const Pkcs12File p12 = Builder().Pkcs12(leaf, {.password = "segredo", .chain = {&Ca()}});
  EXPECT_EQ(p12.file, Builder().Folder() / "titular.p12");
  EXPECT_EQ(testcore::ReadFile(p12.file), p12.bytes);
  const std::string file = p12.file.string();
  const ProcessResult certs = RunOpenSsl({"pkcs12", "-in", file, "-passin", "stdin", "-nokeys"}, "segredo\n");
  ASSERT_TRUE(Succeeded(certs));
  EXPECT_EQ(CertificatesIn(certs.output), 2);
  const ProcessResult key = RunOpenSsl({"pkcs12", "-in", file, "-passin", "stdin", "-nocerts", "-nodes"}, "segredo\n");
  ASSERT_TRUE(Succeeded(key));
  EXPECT_NE(key.output.find(leaf.keyPem.substr(28, 64)), std::string::npos);  // a line of the key's base64
  EXPECT_FALSE(RunOpenSsl({"pkcs12", "-in", file, "-passin", "stdin", "-nokeys"}, "errado\n").Succeeded());

  const Pkcs12File open = Builder().Pkcs12(leaf, {.name = "sem-senha"});
  const ProcessResult empty = RunOpenSsl({"pkcs12", "-in", open.file.string(), "-passin", "pass:", "-nokeys"});
  ASSERT_TRUE(Succeeded(empty));
  EXPECT_EQ(CertificatesIn(empty.output), 1);
}

TEST(CorePkiBuilder, LegacyPkcs12UsesTheOldCiphers) {
  const IssuedCertificate leaf = Builder().SelfSigned({.bits = 1024});
  const Pkcs12File legacy = Builder().Pkcs12(leaf, {.name = "antigo", .legacy = true});
  const Pkcs12File current = Builder().Pkcs12(leaf, {.name = "atual"});
  const auto info = [](const Pkcs12File& f, bool legacyProvider) {
    std::vector<std::string> args{"pkcs12", "-in", f.file.string(), "-passin", "pass:", "-info", "-nodes"};
    if (legacyProvider) args.push_back("-legacy");
    return RunOpenSsl(args);
  };
  // OpenSSL 3 opens it only with the legacy provider loaded.
  EXPECT_FALSE(info(legacy, false).Succeeded());
  const ProcessResult old = info(legacy, true);
  ASSERT_TRUE(Succeeded(old));
  EXPECT_NE(old.errors.find("pbeWithSHA1And40BitRC2-CBC"), std::string::npos) << old.errors;
  EXPECT_NE(old.errors.find("pbeWithSHA1And3-KeyTripleDES-CBC"), std::string::npos) << old.errors;
  const ProcessResult now = info(current, false);
  ASSERT_TRUE(Succeeded(now));
  EXPECT_NE(now.errors.find("AES-256-CBC"), std::string::npos) << now.errors;
}

TEST(CorePkiBuilder, TheFolderGoesWithTheBuilder) {
  std::filesystem::path folder;
  {
    PkiBuilder builder;
    folder = builder.Folder();
    builder.SelfSigned({.bits = 1024});
    EXPECT_TRUE(std::filesystem::exists(folder / "certificate1.key.pem"));
  }
  EXPECT_FALSE(std::filesystem::exists(folder));
}

TEST(CorePkiBuilder, AFailedStepSaysWhatOpensslSaid) {
  try {
    Builder().SelfSigned({.subject = "no slash", .bits = 1024});
    ADD_FAILURE() << "no error";
  } catch (const std::runtime_error& e) {
    EXPECT_NE(std::string(e.what()).find("openssl req"), std::string::npos) << e.what();
  }
}

}  // namespace
}  // namespace mdfe::testsupport
