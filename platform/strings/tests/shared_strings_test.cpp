/*
 * Checks the C string handles as a host uses them: each handle is held in a unique_ptr whose
 * deleter calls the matching free function, so every test releases what it creates, and the checks
 * cover copying, byte lengths, null arguments and list order and bounds.
 */
#include "mdfe_strings.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace {

struct StringFree {
  void operator()(mdfe_string* s) const { mdfe_string_free(s); }
};
struct ListFree {
  void operator()(mdfe_string_list* l) const { mdfe_string_list_free(l); }
};
using StringPtr = std::unique_ptr<mdfe_string, StringFree>;
using ListPtr = std::unique_ptr<mdfe_string_list, ListFree>;

TEST(SharedStrings, StringHoldsACopyOfItsText) {
  std::string source = "João €";
  StringPtr s(mdfe_string_create(source.c_str()));
  ASSERT_TRUE(s);
  // Changing the source after creation shows the handle kept its own copy.
  source[0] = 'X';
  EXPECT_STREQ(mdfe_string_text(s.get()), "João €");
  // Length counts bytes: in UTF-8 ã takes 2 and € takes 3, so "João €" is 9.
  EXPECT_EQ(mdfe_string_length(s.get()), 9u);
}

TEST(SharedStrings, NullArgumentsAreEmptyOrRefused) {
  StringPtr s(mdfe_string_create(nullptr));
  ASSERT_TRUE(s);
  EXPECT_STREQ(mdfe_string_text(s.get()), "");
  EXPECT_STREQ(mdfe_string_text(nullptr), "");
  EXPECT_EQ(mdfe_string_length(nullptr), 0u);
  EXPECT_EQ(mdfe_string_list_add(nullptr, "x"), -1);
  EXPECT_EQ(mdfe_string_list_count(nullptr), 0);
  EXPECT_EQ(mdfe_string_list_get(nullptr, 0), nullptr);
  // Freeing null handles must do nothing.
  mdfe_string_free(nullptr);
  mdfe_string_list_free(nullptr);
}

TEST(SharedStrings, ListKeepsLinesInOrder) {
  ListPtr l(mdfe_string_list_create());
  ASSERT_TRUE(l);
  EXPECT_EQ(mdfe_string_list_count(l.get()), 0);
  EXPECT_EQ(mdfe_string_list_add(l.get(), "<MDFe>"), 0);
  // A null line is stored as an empty line and still takes the next index.
  EXPECT_EQ(mdfe_string_list_add(l.get(), nullptr), 1);  // an empty line
  EXPECT_EQ(mdfe_string_list_add(l.get(), "</MDFe>"), 2);
  EXPECT_EQ(mdfe_string_list_count(l.get()), 3);
  EXPECT_STREQ(mdfe_string_list_get(l.get(), 0), "<MDFe>");
  EXPECT_STREQ(mdfe_string_list_get(l.get(), 1), "");
  EXPECT_STREQ(mdfe_string_list_get(l.get(), 2), "</MDFe>");
  // An index below zero, one past the end or far beyond it is refused with null.
  for (const int32_t outside : {-1, 3, 1 << 30}) EXPECT_EQ(mdfe_string_list_get(l.get(), outside), nullptr) << outside;
}

}  // namespace
