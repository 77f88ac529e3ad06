#include "model/fields/qrcode_url.h"

#include <gtest/gtest.h>
#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "model/fields/portal_settings.h"
#include "xmlsig/core/errors.h"
#include "xmlsig/core/text.h"

extern char** environ;

namespace mdfe::model {
namespace {

namespace fs = std::filesystem;

const std::u16string kKey = u"29160411222333000181580001234567891123456780";
const std::u16string kId = u"MDFe" + kKey;

std::string U8(std::u16string_view s) { return sv::U16ToUtf8(s); }

TEST(QRCodeUrl, BuildsTheQueryOfTheKeyAndEnvironment) {
  struct Case {
    std::u16string id, tpAmb, expected;
  };
  const std::u16string base = u"https://dfe-portal.svrs.rs.gov.br/mdfe/qrCode";
  const Case cases[] = {
      // An Id gives its 44 digits after "MDFe"; both environments share the page.
      {kId, u"2", base + u"?chMDFe=" + kKey + u"&tpAmb=2"},
      {kId, u"1", base + u"?chMDFe=" + kKey + u"&tpAmb=1"},
      // A bare key, or anything not longer than 44 characters, is used whole.
      {kKey, u"1", base + u"?chMDFe=" + kKey + u"&tpAmb=1"},
      {u"123", u"2", base + u"?chMDFe=123&tpAmb=2"},
      {u"", u"2", base + u"?chMDFe=&tpAmb=2"},
      // Longer than an Id: still the 44 characters from the fifth on.
      {kId + u"XYZ", u"2", base + u"?chMDFe=" + kKey + u"&tpAmb=2"},
      {u"MDFe" + kKey.substr(0, 41), u"2", base + u"?chMDFe=" + kKey.substr(0, 41) + u"&tpAmb=2"},
      // No page for other environments; tpAmb goes in as given.
      {kId, u"3", u"?chMDFe=" + kKey + u"&tpAmb=3"},
      {kId, u"0", u"?chMDFe=" + kKey + u"&tpAmb=0"},
      {kId, u"+2", base + u"?chMDFe=" + kKey + u"&tpAmb=+2"},
      {kId, u"02", base + u"?chMDFe=" + kKey + u"&tpAmb=02"},
  };
  for (const Case& c : cases)
    EXPECT_EQ(U8(fncURLQRCode(c.id, c.tpAmb)), U8(c.expected)) << U8(c.id) << " / " << U8(c.tpAmb);
}

TEST(QRCodeUrl, EnvironmentThatIsNoNumberFails) {
  for (const std::u16string tpAmb : {u"", u"x", u"2.", u" 2"}) {
    try {
      fncURLQRCode(kId, tpAmb);
      ADD_FAILURE() << "no error for '" << U8(tpAmb) << "'";
    } catch (const sv::EConvertError& e) {
      EXPECT_EQ(std::string(e.what()), "'" + U8(tpAmb) + "' is not a valid integer value");
    }
  }
}

// Runs a program with an argument vector; its output goes to a file whose text
// is returned through output.
int RunTool(const std::vector<std::string>& args, const fs::path& log, std::string& output) {
  std::vector<char*> argv;
  for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
  argv.push_back(nullptr);
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, 1, log.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
  posix_spawn_file_actions_adddup2(&actions, 1, 2);
  pid_t pid = 0;
  const int spawned = posix_spawnp(&pid, argv[0], &actions, nullptr, argv.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  if (spawned != 0) return -1;
  int status = 0;
  waitpid(pid, &status, 0);
  std::ifstream in(log);
  std::stringstream text;
  text << in.rdbuf();
  output = text.str();
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

class QRCodeSchema : public testing::Test {
protected:
  void SetUp() override {
    const char* source = std::getenv("MDFE_SOURCE_DIR");
    ASSERT_NE(source, nullptr);
    schema_ = fs::path(source) / "model/fields/tests/data/qrcode_pattern.xsd";
    ASSERT_TRUE(fs::exists(schema_));
    std::string pattern = (fs::temp_directory_path() / "qrcode-XXXXXX").string();
    ASSERT_NE(mkdtemp(pattern.data()), nullptr);
    dir_ = pattern;
    std::string version;
    if (RunTool({"xmllint", "--version"}, dir_ / "version.log", version) != 0)
      GTEST_SKIP() << "xmllint is not installed";
  }
  void TearDown() override {
    if (!dir_.empty()) fs::remove_all(dir_);
  }

  // True when xmllint finds the element valid against the schema's type.
  bool Valid(const std::u16string& url, std::string& output) {
    std::string text = U8(url);
    std::string escaped;
    for (const char c : text) escaped += c == '&' ? std::string("&amp;") : std::string(1, c);
    const fs::path doc = dir_ / "qrcode.xml";
    std::ofstream(doc) << "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<qrCodMDFe>" << escaped
                       << "</qrCodMDFe>\n";
    return RunTool({"xmllint", "--noout", "--schema", schema_.string(), doc.string()},
               dir_ / "xmllint.log", output) == 0;
  }

  fs::path schema_, dir_;
};

TEST_F(QRCodeSchema, ProducedUrlsMatchTheSchemaPattern) {
  for (const std::u16string& id : {kId, kKey}) {
    for (const std::u16string tpAmb : {u"1", u"2"}) {
      std::string output;
      EXPECT_TRUE(Valid(fncURLQRCode(id, tpAmb), output)) << output;
    }
  }
}

TEST_F(QRCodeSchema, UrlWithoutThePageIsRejected) {
  // The schema is a real check: an environment other than 1 or 2 has no page.
  std::string output;
  EXPECT_FALSE(Valid(fncURLQRCode(kId, u"3"), output)) << output;
}

}  // namespace
}  // namespace mdfe::model
