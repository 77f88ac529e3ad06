#include "model/fields/qrcode_url.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "model/fields/portal_settings.h"
#include "model/xmlfw/tests/test_files.h"
#include "testsupport/files.h"
#include "testsupport/peers.h"
#include "testsupport/temp_folder.h"
#include "xmlsig/core/errors.h"
#include "xmlsig/core/text.h"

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

class QRCodeSchema : public testing::Test {
protected:
  void SetUp() override {
    schema_ = mdfe::test::SourceFile("model/fields/tests/data/qrcode_pattern.xsd");
    ASSERT_TRUE(fs::exists(schema_));
  }

  // True when xmllint finds the element valid against the schema's type.
  bool Valid(const std::u16string& url, std::string& output) {
    std::string text = U8(url);
    std::string escaped;
    for (const char c : text) escaped += c == '&' ? std::string("&amp;") : std::string(1, c);
    const fs::path doc = dir_ / "qrcode.xml";
    mdfe::testsupport::WriteFile(doc, "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<qrCodMDFe>" + escaped +
                                          "</qrCodMDFe>\n");
    const mdfe::testsupport::ProcessResult r = mdfe::testsupport::ValidateAgainstSchema(doc, schema_);
    output = r.Describe();
    return r.Succeeded();
  }

  fs::path schema_;
  mdfe::testsupport::TempFolder folder_{"qrcode-"};
  const fs::path dir_ = folder_.Path();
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
