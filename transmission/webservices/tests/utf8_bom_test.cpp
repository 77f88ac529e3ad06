/*
 * Expects fncConverteUTF8BOM to put the UTF-8 byte-order mark before the first line only and
 * report true, and, for a list with text that is not UTF-8, to report false and change nothing.
 */
#include <gtest/gtest.h>

#include "transmission/webservices/utf8_bom.h"

namespace mdfe::transmission {
namespace {

TEST(Utf8Bom, MarkInFrontOfTheLines) {
  std::vector<std::string> list = {"<?xml version=\"1.0\" encoding=\"utf-8\"?><r>é</r>", "", "fim"};
  ASSERT_TRUE(fncConverteUTF8BOM(list));
  EXPECT_EQ(list, (std::vector<std::string>{"\xEF\xBB\xBF<?xml version=\"1.0\" encoding=\"utf-8\"?><r>é</r>", "",
                                            "fim"}));
}

TEST(Utf8Bom, TextThatIsNotUtf8IsLeftAlone) {
  std::vector<std::string> list = {"S\xE3o Paulo"};
  EXPECT_FALSE(fncConverteUTF8BOM(list));
  EXPECT_EQ(list, std::vector<std::string>{"S\xE3o Paulo"});
}

}  // namespace
}  // namespace mdfe::transmission
