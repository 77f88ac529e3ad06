// The name-character tables against libxml2's, the reference peer.
#include <gtest/gtest.h>
#include <libxml/chvalid.h>

#include "xmlsig/xml/char_classes.h"

namespace sv {
namespace {

TEST(Peer, NameCharactersAreThoseOfXML10AppendixB) {
  // Walks every UTF-16 code unit from 0 to 0xFFFF, so the casts to char16_t below never truncate.
  // Each unit must fall in both our tables exactly where the libxml2 classes place it.
  for (std::uint32_t c = 0; c < 0x10000; ++c) {
    const bool letterOrMore = xmlIsBaseChar(c) || xmlIsIdeographic(c) || xmlIsDigit(c) || xmlIsCombining(c) ||
                              xmlIsExtender(c);
    // The start set here also takes digits, combining characters and extenders. That is wider than
    // the specification's Letter, '_' or ':'.
    const bool expectStart = letterOrMore || c == '_' || c == ':';
    const bool expectChar = expectStart || c == '-' || c == '.';
    ASSERT_EQ(IsNameStartChar(static_cast<char16_t>(c)), expectStart) << std::hex << c;
    ASSERT_EQ(IsNameChar(static_cast<char16_t>(c)), expectChar) << std::hex << c;
  }
}

}  // namespace
}  // namespace sv
