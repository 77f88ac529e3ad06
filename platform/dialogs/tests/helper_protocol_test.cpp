/*
 * Round-trip tests for the dialog helper protocol: requests and answers go through their encoder
 * and back and must compare equal, and hand-built malformed inputs must decode to nothing. Picker
 * builds a chooser request whose captions, columns, rows and hint carry separator, control and
 * shell characters. Same compares the columns by caption, width and widest, then the remaining
 * request fields. The hand-built inputs use the wire form the strings show: a version tag, then
 * each field as its decimal length, a colon, the bytes and a comma.
 */
#include "platform/dialogs/helper_protocol.h"

#include <gtest/gtest.h>

namespace mdfe::platform {
namespace {

using namespace helper_protocol;

// Text that would break a line- or separator-based protocol, or a shell.
constexpr char kSeparators[] = "a,b:c\n12:x,\r\n\0end";
// Subtracting one drops only the array's terminating NUL and keeps the embedded "\0", which
// constructing the string from a plain char pointer would cut at.
const std::string kHostile = std::string(kSeparators, sizeof kSeparators - 1) +
                             " $(rm -rf ~) `id` \"'; á😀";

ChooserRequest Picker() {
  ChooserRequest c;
  c.caption = "Selecione um Certificado...";
  c.pageCaption = "Lista de Certificados";
  // The first column sets widest to 170, the second leaves it unset, and the third has width 0, so
  // both a set and an unset widest must survive.
  c.columns = {{"Certificado ID", 92, 170}, {"Válido Até", 80}, {kHostile, 0}};
  // A full row, a row with no cells and a row of empty cells: the encoding must keep zero cells
  // apart from empty cells.
  c.rows = {{"00 8F 01", "31/12/2049 23:59:59", kHostile}, {}, {"", "", ""}};
  c.checkCaption = "Usar este certificado como padrão e não perguntar novamente";
  c.checkHint = kHostile;
  return c;
}

// Columns are compared member by member, and their counts first, so that no index runs past the
// shorter vector.
bool Same(const ChooserRequest& a, const ChooserRequest& b) {
  if (a.columns.size() != b.columns.size()) return false;
  for (std::size_t i = 0; i < a.columns.size(); ++i)
    if (a.columns[i].caption != b.columns[i].caption || a.columns[i].width != b.columns[i].width ||
        a.columns[i].widest != b.columns[i].widest)
      return false;
  return a.caption == b.caption && a.pageCaption == b.pageCaption && a.rows == b.rows &&
         a.okCaption == b.okCaption && a.cancelCaption == b.cancelCaption && a.checkCaption == b.checkCaption &&
         a.checkHint == b.checkHint;
}

TEST(HelperProtocol, RequestsTravelByteForByte) {
  const ChooserRequest picker = Picker();
  auto decoded = DecodeRequest(EncodeRequest(picker));
  ASSERT_TRUE(decoded && std::holds_alternative<ChooserRequest>(*decoded));
  EXPECT_TRUE(Same(std::get<ChooserRequest>(*decoded), picker));

  // A default request with every field empty must also come back equal.
  EXPECT_TRUE(Same(std::get<ChooserRequest>(*DecodeRequest(EncodeRequest(ChooserRequest{}))), ChooserRequest{}));

  // Every message kind goes round, each with the hostile text, so no kind may be encoded in a way
  // that loses the text.
  for (const MessageKind kind : {MessageKind::Information, MessageKind::Warning, MessageKind::Error}) {
    const MessageRequest m{kind, kHostile, "Selvarin"};
    decoded = DecodeRequest(EncodeRequest(m));
    ASSERT_TRUE(decoded && std::holds_alternative<MessageRequest>(*decoded));
    const auto& back = std::get<MessageRequest>(*decoded);
    EXPECT_EQ(back.kind, kind);
    EXPECT_EQ(back.text, kHostile);
    EXPECT_EQ(back.caption, "Selvarin");
  }
}

TEST(HelperProtocol, AnswersTravel) {
  // The answers cover each value of the two flags with a row index of 2, 0 or -1. The refusal
  // cases below show that -1 passes while -2 is refused.
  for (const ChooserAnswer a : {ChooserAnswer{true, 2, true}, ChooserAnswer{false, -1, false},
                                ChooserAnswer{false, 0, true}, ChooserAnswer{true, -1, false}})
    EXPECT_EQ(DecodeAnswer(EncodeAnswer(a)), a);
}

TEST(HelperProtocol, MalformedInputIsRefused) {
  const std::string message = EncodeRequest(MessageRequest{MessageKind::Error, "x", "c"});
  const std::string chooser = EncodeRequest(Picker());
  // The inputs are: empty, garbage, one byte short, an extra field, half a chooser, versions 3 and
  // 1, an unknown tag and message kind, a length past the end, a wrong terminator, negative and
  // overflowing lengths, a negative and an oversized count, a non-numeric width and widest, and a
  // column missing its widest.
  for (const std::string& bad : {
           std::string(), std::string("garbage"), message.substr(0, message.size() - 1),
           message + "1:x,", chooser.substr(0, chooser.size() / 2),
           std::string("13:mdfe-dialog/3,7:message,5:error,1:c,1:x,"),
           std::string("13:mdfe-dialog/1,7:message,5:error,1:c,1:x,"),  // the version before the widest
           std::string("13:mdfe-dialog/2,7:unknown,"),
           std::string("13:mdfe-dialog/2,7:message,4:oops,1:c,1:x,"),
           std::string("13:mdfe-dialog/2,7:message,5:error,1:c,9:x,"),       // length beyond the end
           std::string("13:mdfe-dialog/2,7:message,5:error,1:c,1:x;"),       // wrong terminator
           std::string("13:mdfe-dialog/2,7:message,5:error,1:c,-1:x,"),
           std::string("13:mdfe-dialog/2,7:message,5:error,1:c,99999999999999999999:x,"),
           std::string("13:mdfe-dialog/2,7:chooser,0:,0:,0:,0:,0:,0:,2:-1,1:0,"),  // negative count
           std::string("13:mdfe-dialog/2,7:chooser,0:,0:,0:,0:,0:,0:,10:2147483647,"),  // count beyond the data
           std::string("13:mdfe-dialog/2,7:chooser,0:,0:,0:,0:,0:,0:,1:1,1:a,2:4x,1:0,"),  // width not a number
           std::string("13:mdfe-dialog/2,7:chooser,0:,0:,0:,0:,0:,0:,1:1,1:a,2:92,2:4x,1:0,"),  // widest not a number
           std::string("13:mdfe-dialog/2,7:chooser,0:,0:,0:,0:,0:,0:,1:1,1:a,2:92,1:0,"),  // a column without its widest
       })
    EXPECT_FALSE(DecodeRequest(bad)) << bad;

  // The answer inputs are: empty, a trailing byte, index -2, an unknown tag, 2 in the last field,
  // and an empty field where a number belongs.
  for (const std::string& bad : {
           std::string(), EncodeAnswer({true, 1, true}) + "x",
           std::string("13:mdfe-dialog/2,2:ok,2:-2,1:0,"), std::string("13:mdfe-dialog/2,3:yes,1:0,1:0,"),
           std::string("13:mdfe-dialog/2,2:ok,1:0,1:2,"), std::string("13:mdfe-dialog/2,2:ok,0:,1:0,"),
       })
    EXPECT_FALSE(DecodeAnswer(bad)) << bad;
}

}  // namespace
}  // namespace mdfe::platform
