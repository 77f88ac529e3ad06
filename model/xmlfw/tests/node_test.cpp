// Binding objects: lookups, text, attributes, integers and the rule that
// reading never changes a document.
#include <gtest/gtest.h>

#include "model/xmlfw/tests/test_files.h"
#include "model/xmlfw/tests/test_unit.h"
#include "model/xmlfw/xml_errors.h"

namespace {

using namespace mdfe::test;
using namespace mdfe::xmlfw;
using namespace shelf_test;

// Saves the shelf's owner document to bytes, to compare against the expected text.
std::string Saved(const std::shared_ptr<IXMLShelf>& shelf) { return shelf->OwnerDocument()->SaveToBytes(); }

// Saved text of a new document whose root was never changed.
const std::string kEmpty = "<?xml version=\"1.0\"?><shelf xmlns=\"urn:test:shelf\"/>";
const std::string kStart = "<?xml version=\"1.0\"?><shelf xmlns=\"urn:test:shelf\">";

// Getters on absent elements give empty text or a zero count. The handle for the absent notes has
// no DOM element and empty XML. None of these reads adds anything to the save.
TEST(XMLNode, ReadingMissingChildrenChangesNothing) {
  auto shelf = NewShelfDocument();
  EXPECT_EQ(shelf->Get_Title(), u"");
  EXPECT_EQ(shelf->Get_Code(), u"");
  EXPECT_EQ(shelf->Get_Notes()->Get_Kind(), u"");
  EXPECT_EQ(shelf->Get_Notes()->Count(), 0);
  EXPECT_EQ(shelf->Get_Book()->Count(), 0);
  EXPECT_EQ(shelf->Get_Tag()->Count(), 0);
  EXPECT_EQ(shelf->Get_Notes()->Text(), u"");
  EXPECT_EQ(shelf->Get_Notes()->DOMElement(), nullptr);
  EXPECT_EQ(shelf->Get_Notes()->XML(), u"");
  EXPECT_EQ(shelf->ChildNodes()->FindNode(u"notes"), nullptr);
  EXPECT_EQ(Saved(shelf), kEmpty);
}

// Elements are created on first write, not on fetch, and each new one is appended. Notes is
// written last, so it follows remark and title. The second title write reuses the existing
// element.
TEST(XMLNode, WritingCreatesEachElementAsTheLastChildInFirstWriteOrder) {
  auto shelf = NewShelfDocument();
  auto notes = shelf->Get_Notes();  // reached first, written last
  shelf->Set_Remark(u"r");
  shelf->Set_Title(u"t");
  notes->Set_Kind(u"k");
  shelf->Set_Title(u"t2");  // the same element again
  EXPECT_EQ(Saved(shelf), kStart + "<remark>r</remark><title>t2</title><notes kind=\"k\"/></shelf>");
}

// A created element copies its parent's prefix and adds no xmlns of its own, so each level under
// s:shelf is s-prefixed.
TEST(XMLNode, NewElementsTakeTheParentsPrefixAndNoDeclaration) {
  TempFolder folder;
  WriteFile(folder.File("in.xml"), "<s:shelf xmlns:s=\"urn:test:shelf\"/>");
  auto shelf = LoadShelfDocument(folder.WideFile("in.xml"));
  shelf->Get_Book()->Add()->Get_Note()->Set_Body(u"b");
  EXPECT_EQ(Saved(shelf),
            "<s:shelf xmlns:s=\"urn:test:shelf\"><s:book><s:note><s:body>b</s:body></s:note></s:book></s:shelf>");
}

// Getters look only in the shelf namespace, so title and notes in urn:other count as absent.
// Set_Title then appends a new title after them and leaves the foreign one as it is.
TEST(XMLNode, LookupsMatchOnlyTheNodesNamespace) {
  TempFolder folder;
  WriteFile(folder.File("in.xml"),
            "<shelf xmlns=\"urn:test:shelf\"><title xmlns=\"urn:other\">x</title><notes xmlns=\"urn:other\"/></shelf>");
  auto shelf = LoadShelfDocument(folder.WideFile("in.xml"));
  EXPECT_EQ(shelf->Get_Title(), u"");
  EXPECT_EQ(shelf->Get_Notes()->DOMElement(), nullptr);
  shelf->Set_Title(u"mine");
  EXPECT_EQ(shelf->Get_Title(), u"mine");
  EXPECT_NE(Saved(shelf).find("<title xmlns=\"urn:other\">x</title><notes xmlns=\"urn:other\"/><title>mine</title>"),
            std::string::npos);
}

// Two fetches of a missing child return one object, and GetNode by name shares it as well.
// Attributes set through any of them land on a single notes element.
TEST(XMLNode, TwoLookupsOfAMissingChildShareIt) {
  auto shelf = NewShelfDocument();
  auto first = shelf->Get_Notes();
  auto second = shelf->Get_Notes();
  EXPECT_EQ(first, second);
  first->Set_Kind(u"a");
  EXPECT_EQ(second->Get_Kind(), u"a");
  auto third = shelf->ChildNodes()->GetNode(u"notes");
  third->SetAttribute(u"kind", u"b");
  EXPECT_EQ(Saved(shelf), kStart + "<notes kind=\"b\"/></shelf>");
}

// A pending child handle looks its element up again when used. An element appended directly
// through the DOM after the handle was taken is found and read.
TEST(XMLNode, PendingChildFindsAnElementMadeMeanwhile) {
  auto shelf = NewShelfDocument();
  auto notes = shelf->Get_Notes();
  auto same = shelf->ChildNodes()->GetNode(u"notes");
  EXPECT_EQ(std::dynamic_pointer_cast<IXMLNotes>(same), notes);
  // Made by the DOM behind the binding's back.
  sv::TSvXMLDOMElement* root = shelf->DOMElement();
  sv::TSvXMLDOMElement* made = root->OwnerDocument()->CreateElementNS(kNamespace, u"notes");
  made->SetAttribute(u"kind", u"dom");
  root->AppendChild(made);
  EXPECT_EQ(notes->Get_Kind(), u"dom");
  EXPECT_EQ(notes->DOMElement(), made);
}

// A second Set_Code overwrites the first, and removing an absent attribute does nothing. Markup
// characters in an attribute read back unescaped. Text is escaped on save while NodeValue returns
// it raw, and an empty text saves as a self-closed element.
TEST(XMLNode, TextAndAttributes) {
  auto shelf = NewShelfDocument();
  shelf->Set_Code(u"c1");
  shelf->Set_Code(u"c2");
  EXPECT_EQ(shelf->Get_Code(), u"c2");
  EXPECT_TRUE(shelf->HasAttribute(u"code"));
  shelf->SetAttribute(u"extra", u"<&\">");
  EXPECT_EQ(shelf->GetAttribute(u"extra"), u"<&\">");
  shelf->RemoveAttribute(u"extra");
  shelf->RemoveAttribute(u"never-there");
  EXPECT_FALSE(shelf->HasAttribute(u"extra"));
  shelf->Set_Title(u"a < b & c");
  shelf->Set_Remark(u"");
  EXPECT_EQ(shelf->Get_Remark(), u"");
  // substr drops the last '>' of kStart so the code attribute fits inside the open tag.
  EXPECT_EQ(Saved(shelf), kStart.substr(0, kStart.size() - 1) +
                              " code=\"c2\"><title>a &lt; b &amp; c</title><remark/></shelf>");
  EXPECT_EQ(shelf->ChildNodes()->FindNode(u"title")->NodeValue(), u"a < b & c");
  EXPECT_EQ(shelf->ChildNodes()->FindNode(u"title")->XML(), u"<title>a &lt; b &amp; c</title>");
}

// A character outside the Basic Multilingual Plane, held as a surrogate pair, reads back unchanged
// and is saved as a single UTF-8 character.
TEST(XMLNode, SupplementaryCharactersTravelWhole) {
  auto shelf = NewShelfDocument();
  const std::u16string text = u"x😀y";
  shelf->Set_Title(text);
  EXPECT_EQ(shelf->Get_Title(), text);
  EXPECT_NE(Saved(shelf).find("<title>x😀y</title>"), std::string::npos);
}

// Get_Size accepts only an optional sign followed by ASCII digits within int range, and leading
// zeros are fine. Spaces, hex, decimals, a lone sign, 2147483648 and a non-ASCII digit each throw
// EConvertError quoting the text.
TEST(XMLNode, IntegersConvertStrictly) {
  struct Case {
    std::u16string text;
    bool valid;
    int value;
  };
  const Case cases[] = {
      {u"0", true, 0},           {u"42", true, 42},          {u"-7", true, -7},
      {u"+7", true, 7},          {u"007", true, 7},          {u"2147483647", true, 2147483647},
      {u"-2147483648", true, -2147483647 - 1},
      {u"", false, 0},           {u" 1", false, 0},          {u"1 ", false, 0},
      {u"0x10", false, 0},       {u"1.0", false, 0},         {u"-", false, 0},
      {u"2147483648", false, 0}, {u"١", false, 0},
  };
  for (const Case& c : cases) {
    auto shelf = NewShelfDocument();
    // GetNode returns a handle for the missing size element, and its SetText puts the raw case
    // text in place without conversion.
    shelf->ChildNodes()->GetNode(u"size")->SetText(c.text);
    const std::string message = ErrorOf<sv::EConvertError>([&] { shelf->Get_Size(); });
    if (c.valid) {
      EXPECT_EQ(message, "") << sv::U16ToUtf8(c.text);
      EXPECT_EQ(shelf->Get_Size(), c.value);
    } else {
      EXPECT_EQ(message, "'" + sv::U16ToUtf8(c.text) + "' is not a valid integer value");
    }
  }
  auto shelf = NewShelfDocument();
  EXPECT_THROW(shelf->Get_Size(), sv::EConvertError);  // a missing element is no number either
  EXPECT_EQ(Saved(shelf), kEmpty);
  // Set_Size writes the decimal text, including the minus sign.
  shelf->Set_Size(-15);
  EXPECT_EQ(shelf->Get_Size(), -15);
  EXPECT_EQ(Saved(shelf), kStart + "<size>-15</size></shelf>");
}

// SetText replaces all of the book's children with one text node. The existing note handle then
// stands for a removed copy, so changes made through it never reach the save.
TEST(XMLNode, SetTextReplacesContentAndKeepsRemovedObjectsUsable) {
  auto shelf = NewShelfDocument();
  auto book = shelf->Get_Book()->Add();
  book->Set_Name(u"n");
  auto note = book->Get_Note();
  note->Set_Body(u"b");
  book->SetText(u"plain");
  EXPECT_EQ(Saved(shelf), kStart + "<book>plain</book></shelf>");
  // The note object now stands for a copy outside the document.
  EXPECT_EQ(note->Get_Body(), u"b");
  note->Set_Body(u"changed");
  EXPECT_EQ(Saved(shelf), kStart + "<book>plain</book></shelf>");
}

// ChildNodes counts only the three elements and skips the whitespace between them. Each child is
// wrapped by the class registered for its name. Other gets a plain node, which a cast to IXMLBook
// rejects.
TEST(XMLNode, ChildNodesAndParent) {
  TempFolder folder;
  WriteFile(folder.File("in.xml"),
            "<shelf xmlns=\"urn:test:shelf\">\n <title>t</title>\n <book lang=\"pt\"/>\n <other/>\n</shelf>");
  auto shelf = LoadShelfDocument(folder.WideFile("in.xml"));
  auto children = shelf->ChildNodes();
  ASSERT_EQ(children->Count(), 3);
  EXPECT_EQ(children->Get(0)->Text(), u"t");
  EXPECT_EQ(As<IXMLBook>(children->Get(1))->Get_Lang(), u"pt");  // wrapped in its registered class
  EXPECT_EQ(std::dynamic_pointer_cast<IXMLBook>(children->Get(2)), nullptr);
  EXPECT_EQ(ErrorOf<EListError>([&] { children->Get(3); }), "List index out of bounds (3)");
  EXPECT_EQ(ErrorOf<EListError>([&] { children->Get(-1); }), "List index out of bounds (-1)");
  // As throws EIntfCastError when the node does not have the requested interface.
  EXPECT_THROW(As<IXMLNote>(children->Get(0)), EIntfCastError);
  EXPECT_EQ(children->Get(1)->ParentNode(), shelf);
  // The root has no parent. A handle from Get_Notes reports the shelf as parent even while notes
  // is absent.
  EXPECT_EQ(shelf->ParentNode(), nullptr);
  EXPECT_EQ(shelf->Get_Notes()->ParentNode(), shelf);
}

}  // namespace
