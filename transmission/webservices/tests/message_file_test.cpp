// A message file read as the XML it is: the encodings a carrier's programs
// write it in, made by iconv, all come out as the same UTF-8 text; bytes that
// are not what the file says are no message.
#include <gtest/gtest.h>

#include <optional>

#include "testsupport/program.h"
#include "transmission/webservices/message_file.h"

namespace mdfe::transmission {
namespace {

using mdfe::testsupport::RunProcess;

// `text` (UTF-8) in `encoding`, as iconv writes it.
std::string Encoded(const std::string& text, const std::string& encoding) {
  // Runs iconv as a process, so the test needs it installed; a failed run is reported as a test
  // failure and its output is returned anyway.
  const auto result = RunProcess({"iconv", "-f", "UTF-8", "-t", encoding}, {.input = text});
  EXPECT_TRUE(result.Succeeded()) << result.Describe();
  return result.output;
}

// The em dash and the euro sign exist in windows-1252 but not in ISO-8859-1, so the ISO-8859-1
// cases use kLatinBody instead.
const std::string kBody = "<consSitMDFe versao=\"3.00\"><xMotivo>São João — 5 €</xMotivo></consSitMDFe>\r\n";
const std::string kLatinBody = "<consSitMDFe versao=\"3.00\"><xMotivo>São João</xMotivo></consSitMDFe>\r\n";

std::string Declared(const std::string& encoding) { return "<?xml version=\"1.0\" encoding=\"" + encoding + "\"?>"; }

TEST(MessageFile, EveryEncodingComesOutAsUtf8) {
  // Expected texts keep the declaration as written, even one naming UTF-16 or ISO-8859-1, but lose
  // the mark. The 41-byte cut is 2 mark bytes and 39 of UTF-16, an odd count that splits a code
  // unit. The surrogate case puts the little-endian unit 0xD800 before a '<' rather than a low
  // surrogate. Latin-1 with neither mark nor declaration has to be UTF-8 and is not.
  const struct {
    const char* what;
    std::string bytes;
    std::optional<std::string> text;
  } cases[] = {
      {"UTF-8 without a declaration", kBody, kBody},
      {"UTF-8 behind its mark", "\xEF\xBB\xBF" + Declared("utf-8") + kBody, Declared("utf-8") + kBody},
      {"UTF-16 little-endian behind its mark", "\xFF\xFE" + Encoded(Declared("UTF-16") + kBody, "UTF-16LE"),
       Declared("UTF-16") + kBody},
      {"UTF-16 big-endian behind its mark", "\xFE\xFF" + Encoded(Declared("UTF-16") + kBody, "UTF-16BE"),
       Declared("UTF-16") + kBody},
      {"UTF-16 without a mark, declared", Encoded(Declared("UTF-16LE") + kBody, "UTF-16LE"),
       Declared("UTF-16LE") + kBody},
      {"ISO-8859-1, declared", Encoded(Declared("ISO-8859-1") + kLatinBody, "ISO-8859-1"),
       Declared("ISO-8859-1") + kLatinBody},
      {"windows-1252, declared", Encoded(Declared("windows-1252") + kBody, "WINDOWS-1252"),
       Declared("windows-1252") + kBody},
      {"Latin-1 without a declaration", Encoded(kLatinBody, "ISO-8859-1"), std::nullopt},
      {"an encoding the engine does not know", Declared("x-desconhecida") + kBody, std::nullopt},
      {"a declaration at odds with the mark", "\xEF\xBB\xBF" + Declared("ISO-8859-1") + kBody, std::nullopt},
      {"UTF-16 cut in the middle of a character",
       ("\xFF\xFE" + Encoded(Declared("UTF-16") + kBody, "UTF-16LE")).substr(0, 41), std::nullopt},
      {"a lone surrogate", "\xFF\xFE" + Encoded("<a>", "UTF-16LE") + std::string("\x00\xD8", 2) +
                               Encoded("</a>", "UTF-16LE"),
       std::nullopt},
      {"a NUL character", std::string("<a>\0</a>", 8), std::nullopt},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    // DecodeMessageFile returns an optional, so a none expected and a text returned, or the
    // reverse, also fail the comparison.
    EXPECT_EQ(DecodeMessageFile(c.bytes), c.text);
  }
}

}  // namespace
}  // namespace mdfe::transmission
