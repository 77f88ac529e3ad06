// A selected file read as the XML document it is: what a batch carries of
// each kind of MDF-e file, what the signing library is given, and why a file
// that is no MDF-e refuses the batch.
#include "messages/cravenol/batch_document.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "xmlsig/core/text.h"
#include "xmlsig/xml/dom_document.h"

namespace mdfe::editor::cravenol {
namespace {

// Namespace URI that every batch element must carry; the last check of each accepted case compares
// the re-read root's namespace with it.
constexpr const char* kNs = "http://www.portalfiscal.inf.br/mdfe";

// Encodes the UTF-8 text as UTF-16 little-endian behind the FF FE mark, writing the low byte of
// each code unit first: ã (U+00E3) becomes the bytes E3 00.
std::string Utf16Le(std::string_view utf8) {
  const std::u16string text = sv::Utf8ToU16(utf8);
  std::string bytes = "\xFF\xFE";
  for (char16_t c : text) {
    bytes += static_cast<char>(c & 0xFF);
    bytes += static_cast<char>(c >> 8);
  }
  return bytes;
}

// Latin-1 bytes of UTF-8 text whose characters all fit in one byte.
std::string Latin1(std::string_view utf8) {
  std::string bytes;
  // The cast keeps only the low byte of each code unit, so the text may hold no character above
  // U+00FF.
  for (char16_t c : sv::Utf8ToU16(utf8)) bytes += static_cast<char>(c);
  return bytes;
}

// An MDFe with LF line ends and accented text, so each encoding case shows whether the accents
// come through as UTF-8.
const std::string kElement = std::string("<MDFe xmlns=\"") + kNs + "\">\n  <infMDFe Id=\"MDFe1\"><xNome>São João</xNome></infMDFe>\n</MDFe>";
// The same element as accepted files give it to the batch: CR LF line ends, a closing CR LF, and
// nothing before the root.
const std::string kElementLines =
    std::string("<MDFe xmlns=\"") + kNs + "\">\r\n  <infMDFe Id=\"MDFe1\"><xNome>São João</xNome></infMDFe>\r\n</MDFe>\r\n";

// One file's bytes and what they must give. With forBatch set, they give the batch text and the
// signing text. With forBatch empty, they give a refusal whose reason begins with forSigning.
struct FileCase {
  const char* name;
  std::string bytes;
  std::optional<std::string> forBatch;   // none: refused
  std::string forSigning;                // or the start of the refusal's reason
};

// In the UTF-8 cases this declaration reaches the signing text as written, while the ISO-8859-1
// and UTF-16 cases get a new declaration naming utf-8 in lower case.
const std::string kDeclaration = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>";

TEST(MDFeFiles, GiveTheBatchTheirMDFeOrTheReasonTheyAreNone) {
  // In every accepted case the batch text is the MDFe element alone, and a prefixed MDFe also
  // gains xmlns="" beside its prefix declaration. A UTF-8 file's signing text keeps its mark,
  // declaration and comments. An mdfeProc's signing text puts a declaration before the inner MDFe.
  const FileCase cases[] = {
      FileCase{"UTF-8 with mark and declaration, cut as read",
               "\xEF\xBB\xBF" + kDeclaration + "\n<!-- assinado -->\n" + kElement + "\n",
               kElementLines, "\xEF\xBB\xBF" + kDeclaration + "\n<!-- assinado -->\n" + kElement + "\n"},
      FileCase{"UTF-8 whose comment names <MDFe before the root: written as an element",
               "<!-- <MDFe> antigo -->" + kElement, kElementLines, "<!-- <MDFe> antigo -->" + kElement},
      FileCase{"ISO-8859-1: its element as UTF-8",
               Latin1("<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?>" + kElement), kElementLines,
               "<?xml version=\"1.0\" encoding=\"utf-8\"?>" + kElement},
      FileCase{"UTF-16 with its mark: its element as UTF-8",
               Utf16Le("<?xml version=\"1.0\" encoding=\"UTF-16\"?>" + kElement), kElementLines,
               "<?xml version=\"1.0\" encoding=\"utf-8\"?>" + kElement},
      FileCase{"a prefixed MDFe, with its namespace declaration and no default namespace",
               std::string("<m:MDFe xmlns:m=\"") + kNs + "\"><m:infMDFe Id=\"MDFe1\"/></m:MDFe>",
               std::string("<m:MDFe xmlns:m=\"") + kNs + "\" xmlns=\"\"><m:infMDFe Id=\"MDFe1\"/></m:MDFe>\r\n",
               std::string("<m:MDFe xmlns:m=\"") + kNs + "\"><m:infMDFe Id=\"MDFe1\"/></m:MDFe>"},
      FileCase{"an mdfeProc: the MDFe it holds",
               kDeclaration + "<mdfeProc xmlns=\"" + kNs + "\" versao=\"3.00\">" + kElement +
                   "<protMDFe versao=\"3.00\"/></mdfeProc>",
               kElementLines, kDeclaration + kElement},
      FileCase{"a prefixed mdfeProc: the MDFe with the declaration it relied on",
               std::string("<p:mdfeProc xmlns:p=\"") + kNs + "\" versao=\"3.00\"><p:MDFe><p:infMDFe Id=\"MDFe1\"/>" +
                   "</p:MDFe><p:protMDFe/></p:mdfeProc>",
               std::string("<p:MDFe xmlns:p=\"") + kNs + "\" xmlns=\"\"><p:infMDFe Id=\"MDFe1\"/></p:MDFe>\r\n",
               kDeclaration + "<p:MDFe xmlns:p=\"" + kNs + "\" xmlns=\"\"><p:infMDFe Id=\"MDFe1\"/></p:MDFe>"},
      FileCase{"not XML", "não é MDF-e\n", std::nullopt, "não é um XML bem formado ("},
      FileCase{"a cut document", kDeclaration + "<MDFe xmlns=\"" + kNs + "\"><infMDFe>", std::nullopt,
               "não é um XML bem formado ("},
      FileCase{"a DOCTYPE",
               "<!DOCTYPE MDFe [<!ENTITY e \"x\">]><MDFe xmlns=\"" + std::string(kNs) + "\">&e;</MDFe>",
               std::nullopt, "traz uma declaração DOCTYPE"},
      FileCase{"an earlier batch",
               kDeclaration + "<enviMDFe xmlns=\"" + kNs + "\" versao=\"3.00\"><idLote>1</idLote>" + kElement +
                   "</enviMDFe>",
               std::nullopt, "o elemento raiz é enviMDFe, e não MDFe ou mdfeProc"},
      FileCase{"an event", "<eventoMDFe xmlns=\"" + std::string(kNs) + "\" versao=\"3.00\"/>", std::nullopt,
               "o elemento raiz é eventoMDFe, e não MDFe ou mdfeProc"},
      FileCase{"an MDFe of no namespace", "<MDFe><infMDFe/></MDFe>", std::nullopt,
               "o elemento raiz MDFe não está no namespace do MDF-e"},
      FileCase{"an mdfeProc without MDFe", "<mdfeProc xmlns=\"" + std::string(kNs) + "\"><protMDFe/></mdfeProc>",
               std::nullopt, "o mdfeProc não traz um MDFe"},
  };
  for (const FileCase& c : cases) {
    SCOPED_TRACE(c.name);
    // A refused case must throw NotAnMDFe from the constructor; getting as far as ForBatch means
    // the file was taken.
    if (!c.forBatch) {
      try {
        const MDFeFile file(c.bytes);
        ADD_FAILURE() << "taken as an MDF-e: " << file.ForBatch();
      } catch (const NotAnMDFe& e) {
        // Only the start of the reason is compared, since the malformed-XML reasons go on after
        // the parenthesis with text not fixed here.
        EXPECT_EQ(std::string(e.what()).substr(0, c.forSigning.size()), c.forSigning) << e.what();
      }
      continue;
    }
    const MDFeFile file(c.bytes);
    EXPECT_EQ(file.ForBatch(), *c.forBatch);
    EXPECT_EQ(file.ForSigning(), c.forSigning);
    // What the batch carries is an MDFe element of its own, read the same way.
    sv::TSvXMLDOMDocument alone;
    alone.SetReadMode(sv::XmlReadMode::Strict);
    alone.LoadFromBytes(*c.forBatch);
    ASSERT_NE(alone.DocumentElement(), nullptr);
    EXPECT_EQ(alone.DocumentElement()->LocalName(), u"MDFe");
    EXPECT_EQ(sv::U16ToUtf8(alone.DocumentElement()->NamespaceURI()), kNs);
  }
}

// Signed in place as UTF-8 text: a UTF-8 file as it is, any other written again.
TEST(MDFeFiles, SignedInPlaceAsTheUtf8OfTheDocument) {
  const std::string utf8 = kDeclaration + kElement;
  // A UTF-8 document comes back byte for byte.
  EXPECT_EQ(AsUtf8Document(utf8), utf8);
  // An ISO-8859-1 document comes back as UTF-8, its declaration rewritten to name utf-8.
  EXPECT_EQ(AsUtf8Document(Latin1("<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?>" + kElement)),
            "<?xml version=\"1.0\" encoding=\"utf-8\"?>" + kElement);
  // UTF-16 without a declaration gives the element with no declaration added.
  EXPECT_EQ(AsUtf8Document(Utf16Le(kElement)), kElement);
  // Text that does not parse is returned unchanged, not refused.
  EXPECT_EQ(AsUtf8Document("não é MDF-e"), "não é MDF-e") << "the library answers for what is no XML";
}

}  // namespace
}  // namespace mdfe::editor::cravenol
