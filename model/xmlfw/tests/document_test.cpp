// The framework's documents: new, load, root binding and saving.
#include <gtest/gtest.h>

#include <filesystem>

#include "model/xmlfw/tests/test_files.h"
#include "model/xmlfw/tests/test_unit.h"
#include "model/xmlfw/xml_document.h"
#include "model/xmlfw/xml_errors.h"

namespace {

using namespace mdfe::test;
using namespace mdfe::xmlfw;
using namespace shelf_test;

// A new document's encoding is empty. SaveToBytes then writes a declaration with only the version
// and a self-closed root that carries its namespace.
TEST(XMLDocument, NewDocumentSavedAtOnceHoldsDeclarationAndEmptyRoot) {
  auto shelf = NewShelfDocument();
  EXPECT_EQ(shelf->OwnerDocument()->SaveToBytes(), "<?xml version=\"1.0\"?><shelf xmlns=\"urn:test:shelf\"/>");
  EXPECT_EQ(shelf->OwnerDocument()->Encoding(), u"");
}

// The encoding text is copied into the declaration in whatever spelling it was given. Both
// spellings give UTF-8 output with the accented title unchanged.
TEST(XMLDocument, DeclarationCarriesTheDocumentsOwnEncodingValue) {
  struct Case {
    std::u16string encoding;
    std::string start;
  };
  const Case cases[] = {
      {u"UTF-8", "<?xml version=\"1.0\" encoding=\"UTF-8\"?><shelf"},
      {u"utf-8", "<?xml version=\"1.0\" encoding=\"utf-8\"?><shelf"},
  };
  for (const Case& c : cases) {
    auto shelf = NewShelfDocument();
    shelf->OwnerDocument()->SetEncoding(c.encoding);
    shelf->Set_Title(u"Ação");
    const std::string bytes = shelf->OwnerDocument()->SaveToBytes();
    // rfind at position 0 checks that bytes begins with c.start.
    EXPECT_EQ(bytes.rfind(c.start, 0), 0u) << bytes;
    // UTF-8, no byte-order mark, nothing added between the elements.
    EXPECT_NE(bytes.find("<title>Ação</title></shelf>"), std::string::npos) << bytes;
  }
}

// ISO-8859-1 writes each accented letter of the title as one byte. UTF-16 output begins with the
// little-endian byte-order mark and then '<' as two bytes. Loading that file gives the title back.
TEST(XMLDocument, OtherEncodingsWriteTheBytesTheyName) {
  auto shelf = NewShelfDocument();
  shelf->OwnerDocument()->SetEncoding(u"ISO-8859-1");
  shelf->Set_Title(u"Ação");
  EXPECT_EQ(shelf->OwnerDocument()->SaveToBytes(),
            "<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?><shelf xmlns=\"urn:test:shelf\"><title>A\xE7\xE3o</title></shelf>");

  TempFolder folder;
  shelf->OwnerDocument()->SetEncoding(u"UTF-16");
  // SaveToFile takes a UTF-8 name here and a UTF-16 name in the next test.
  shelf->OwnerDocument()->SaveToFile(folder.File("utf16.xml"));
  const std::string bytes = ReadFile(folder.File("utf16.xml"));
  ASSERT_GE(bytes.size(), 4u);
  EXPECT_EQ(bytes.substr(0, 4), std::string("\xFF\xFE<\0", 4));
  EXPECT_EQ(LoadShelfDocument(folder.WideFile("utf16.xml"))->Get_Title(), u"Ação");
}

// Saving over an existing file replaces its content and leaves no other file in the folder. A
// target inside a missing folder throws EStreamError.
TEST(XMLDocument, SaveToFileReplacesTheTargetAndReportsFailures) {
  TempFolder folder;
  WriteFile(folder.File("out.xml"), "old content");
  auto shelf = NewShelfDocument();
  shelf->OwnerDocument()->SetEncoding(u"UTF-8");
  shelf->OwnerDocument()->SaveToFile(folder.WideFile("out.xml"));
  EXPECT_EQ(ReadFile(folder.File("out.xml")),
            "<?xml version=\"1.0\" encoding=\"UTF-8\"?><shelf xmlns=\"urn:test:shelf\"/>");
  // Nothing but the target is left in the folder.
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(folder.Path()), std::filesystem::directory_iterator()), 1);

  EXPECT_THROW(shelf->OwnerDocument()->SaveToFile(folder.File("missing/out.xml")), sv::EStreamError);
}

// What a program's "2. Salvar" meets when a grid value holds a character XML
// cannot carry: the save fails with the writer's error and the file stays.
TEST(XMLDocument, AValueXMLCannotCarryFailsTheSaveAndLeavesTheFile) {
  // The file exists beforehand so the test can see that a failed save leaves it as it was.
  TempFolder folder;
  WriteFile(folder.File("out.xml"), "old content");
  auto shelf = NewShelfDocument();
  // U+000B is a control character that the writer refuses, so the save throws EXMLDOMSyntax naming
  // it.
  shelf->Set_Title(u"linha\u000Bquebrada");
  try {
    shelf->OwnerDocument()->SaveToFile(folder.WideFile("out.xml"));
    // Reached only if SaveToFile returned without throwing.
    ADD_FAILURE() << "saved";
  } catch (const sv::EXMLDOMSyntax& e) {
    EXPECT_STREQ(e.what(), "TSvXMLDOMText: character U+000B cannot be written in XML");
  }
  EXPECT_EQ(ReadFile(folder.File("out.xml")), "old content");
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(folder.Path()), std::filesystem::directory_iterator()), 1);
}

// A missing, malformed, blank or wrongly encoded file each fails to load with EDOMParseError. The
// test checks only that a message is present, not its text.
TEST(XMLDocument, LoadFailuresAreTheLoadError) {
  TempFolder folder;
  WriteFile(folder.File("malformed.xml"), "<shelf xmlns=\"urn:test:shelf\"><title></shelf>");
  WriteFile(folder.File("empty.xml"), "  \n");
  WriteFile(folder.File("bad-bytes.xml"), "<?xml version=\"1.0\" encoding=\"UTF-8\"?><shelf>\xFF</shelf>");
  for (const char* name : {"missing.xml", "malformed.xml", "empty.xml", "bad-bytes.xml"}) {
    const std::string message = ErrorOf<EDOMParseError>([&] { LoadShelfDocument(folder.WideFile(name)); });
    EXPECT_NE(message, "") << name;
  }
  // A file that parses but holds no element (only a comment) has no root to bind.
  WriteFile(folder.File("comment-only.xml"), "<!-- nothing here -->");
  // LoadXMLDocument binds no root class, yet it still fails here because there is no element at
  // all.
  EXPECT_EQ(ErrorOf<EDOMParseError>([&] { LoadXMLDocument(folder.WideFile("comment-only.xml")); }),
            "XML document must have a top level element.");
}

// Binding needs the local name shelf in urn:test:shelf, whatever the prefix. No namespace, another
// namespace or another name makes LoadShelfDocument throw EIntfCastError, while LoadXMLDocument
// still loads the file.
TEST(XMLDocument, RootBindingNeedsTheNameInTheNamespace) {
  TempFolder folder;
  struct Case {
    const char* text;
    bool bound;
  };
  const Case cases[] = {
      {"<shelf xmlns=\"urn:test:shelf\"/>", true},
      {"<s:shelf xmlns:s=\"urn:test:shelf\"/>", true},
      {"<shelf/>", false},
      {"<shelf xmlns=\"urn:test:other\"/>", false},
      {"<book xmlns=\"urn:test:shelf\"/>", false},
  };
  for (const Case& c : cases) {
    WriteFile(folder.File("root.xml"), c.text);
    const std::string message =
        ErrorOf<EIntfCastError>([&] { LoadShelfDocument(folder.WideFile("root.xml")); });
    // An empty message means nothing was thrown.
    EXPECT_EQ(message, c.bound ? "" : "Interface not supported") << c.text;
    // The plain root is still there for a caller that asks the document.
    auto document = LoadXMLDocument(folder.WideFile("root.xml"));
    // GetDocBinding returns the document element whether or not it matched, and only a match comes
    // back as an IXMLShelf.
    auto root = document->GetDocBinding(u"shelf", &Create<TXMLShelf>, kNamespace);
    EXPECT_EQ(std::dynamic_pointer_cast<IXMLShelf>(root) != nullptr, c.bound) << c.text;
    EXPECT_EQ(document->DocumentElement(), root);
  }
}

// A load followed by a save reproduces the input byte for byte. That covers the declaration with
// standalone, the comment before the root, attributes, the escaped ampersand, unknown elements,
// whitespace, CDATA and a processing instruction.
TEST(XMLDocument, LoadedDocumentKeepsItsDeclarationAndEverythingElse) {
  TempFolder folder;
  const std::string text =
      "<?xml version=\"1.0\" encoding=\"utf-8\" standalone=\"yes\"?>"
      "<!-- before --><shelf xmlns=\"urn:test:shelf\" code=\"7\">\n"
      "  <title>A &amp; B</title>\n  <unknown a=\"1\"><deep/></unknown>\n  <![CDATA[x<y]]><?pi data?>\n"
      "</shelf>";
  WriteFile(folder.File("in.xml"), text);
  auto shelf = LoadShelfDocument(folder.WideFile("in.xml"));
  EXPECT_EQ(shelf->Get_Title(), u"A & B");
  shelf->OwnerDocument()->SaveToFile(folder.File("out.xml"));
  EXPECT_EQ(ReadFile(folder.File("out.xml")), text);
}

// A file loaded without a declaration saves without one, until an encoding is set; then a full
// declaration is written.
TEST(XMLDocument, NoDeclarationIsWrittenForAFileThatHadNone) {
  TempFolder folder;
  WriteFile(folder.File("in.xml"), "<shelf xmlns=\"urn:test:shelf\"/>");
  auto document = LoadXMLDocument(folder.WideFile("in.xml"));
  EXPECT_EQ(document->SaveToBytes(), "<shelf xmlns=\"urn:test:shelf\"/>");
  document->SetEncoding(u"UTF-8");
  EXPECT_EQ(document->SaveToBytes(), "<?xml version=\"1.0\" encoding=\"UTF-8\"?><shelf xmlns=\"urn:test:shelf\"/>");
}

// Each handle keeps its document alive. After shelf leaves scope, the note and the list still hold
// it. The weak pointer expires only when the last handle, the note, is reset.
TEST(XMLDocument, DocumentLivesWhileAnyOfItsObjectsDoes) {
  std::shared_ptr<IXMLNote> note;
  std::shared_ptr<IXMLBookList> books;
  std::weak_ptr<TXMLDocument> document;
  {
    auto shelf = NewShelfDocument();
    document = shelf->OwnerDocument();
    note = shelf->Get_Book()->Add()->Get_Note();
    books = shelf->Get_Book();
  }
  EXPECT_FALSE(document.expired());
  note->Set_Body(u"kept");
  books.reset();
  EXPECT_FALSE(document.expired());
  EXPECT_NE(note->OwnerDocument()->SaveToBytes().find("<book><note><body>kept</body></note></book>"),
            std::string::npos);
  note.reset();
  EXPECT_TRUE(document.expired());
}

}  // namespace
