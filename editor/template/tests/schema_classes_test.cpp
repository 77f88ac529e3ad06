// The class a published pattern gives a simple type, which the programs'
// tests hold each checked cell's stated class against.
#include "editor/template/testsupport/schema_classes.h"

#include <gtest/gtest.h>

#include <string>

#include "xmlsig/core/text.h"

namespace mdfe::editor::testsupport {
namespace {

TEST(SchemaClasses, APatternGivesTheClassOfWhatItTakes) {
  const struct {
    const char16_t* pattern;
    SchemaClass expected;
  } cases[] = {
      {u"[0-9]{14}", SchemaClass::Digits},
      {u"0|[1-9]{1}[0-9]{0,2}", SchemaClass::Digits},
      {u"[0-9]{2}|[0-9]{8}", SchemaClass::Digits},
      // The alphanumeric CNPJ, alone and inside an access key: a code of fixed length.
      {u"[A-Z0-9]{12}[0-9]{2}", SchemaClass::Digits},
      {u"[0-9]{6}[A-Z0-9]{12}[0-9]{26}", SchemaClass::Digits},
      {u"[A-Z0-9]+", SchemaClass::Text},  // a container's number
      {u"3\\.00", SchemaClass::Decimal},
      {u"[0-9]{1,3}(\\.[0-9]{2,3})?", SchemaClass::Decimal},
      {u"[0-9]\\.[0-9]{6}|[1-8][0-9]\\.[0-9]{6}|-[0-9]\\.[0-9]{6}|-90\\.[0-9]{6}", SchemaClass::Decimal},
      {u"(([0-9]|[1-9][0-9]|1[0-9]{2}|2[0-4][0-9]|25[0-5])\\.){3}([0-9]|[1-9][0-9]|25[0-5])", SchemaClass::Text},
      {u"1\\.2\\.3", SchemaClass::Text},
      {u"[0-9]-[0-9]", SchemaClass::Text},
      {u"(20[0-9][0-9])-((0[1-9])|(1[0-2]))", SchemaClass::Text},
      {u"[0-9]{0,14}|ISENTO|PR[0-9]{4,8}", SchemaClass::Text},
      {u"[0-9]{4}|ND", SchemaClass::Text},
      {u"SEM GTIN|[0-9]{0}|[0-9]{8}|[0-9]{12,14}", SchemaClass::Text},
      {u"[!-ÿ]{1}[ -ÿ]*[!-ÿ]{1}|[!-ÿ]{1}", SchemaClass::Text},
      {u"[^@]+@[^\\.]+\\..+", SchemaClass::Text},
      {u"MDFe[0-9]{44}", SchemaClass::Text},
  };
  for (const auto& c : cases)
    EXPECT_EQ(ClassName(PatternClass(c.pattern)), ClassName(c.expected)) << sv::U16ToUtf8(c.pattern);
}

}  // namespace
}  // namespace mdfe::editor::testsupport
