// Lists, element collections and string lists.
#include <gtest/gtest.h>

#include "model/xmlfw/tests/test_files.h"
#include "model/xmlfw/tests/test_unit.h"
#include "model/xmlfw/xml_errors.h"

namespace {

using namespace mdfe::test;
using namespace mdfe::xmlfw;
using namespace shelf_test;

// Serializes the whole document that owns the node, so a list handle or an item handle can be
// checked against the full saved text.
std::string Saved(const std::shared_ptr<IXMLNode>& node) { return node->OwnerDocument()->SaveToBytes(); }
// This is the saved prefix of a new document whose root has children: the version-only declaration
// and the open root tag. The tests append the children and the closing tag to it.
const std::string kStart = "<?xml version=\"1.0\"?><shelf xmlns=\"urn:test:shelf\">";

std::shared_ptr<IXMLShelf> Load(const TempFolder& folder, const std::string& body) {
  WriteFile(folder.File("in.xml"), "<shelf xmlns=\"urn:test:shelf\">" + body + "</shelf>");
  return LoadShelfDocument(folder.WideFile("in.xml"));
}

// Get_Item checks bounds against the current count. On the empty list index 0 fails, and after one
// Add only index 0 is valid. So -1, 1 and 5 each fail with that index in the message.
TEST(XMLNodeCollection, ItemIndexOutsideTheListFails) {
  auto shelf = NewShelfDocument();
  auto books = shelf->Get_Book();
  EXPECT_EQ(ErrorOf<EListError>([&] { books->Get_Item(0); }), "List index out of bounds (0)");
  books->Add()->Set_Name(u"first");
  EXPECT_EQ(books->Get_Item(0)->Get_Name(), u"first");
  for (int index : {-1, 1, 5}) {
    EXPECT_EQ(ErrorOf<EListError>([&] { books->Get_Item(index); }),
              "List index out of bounds (" + std::to_string(index) + ")");
  }
}

// Add appends after the host's last child. Insert counts its index over every child node,
// including text and other elements, not only books. The host's four children are x, title, book
// and remark. Index 3 places the new book before remark, and indexes 4 and 99, at or past the end,
// append just as Add does.
TEST(XMLNodeCollection, AddAppendsAndInsertCountsEveryChildNode) {
  struct Case {
    int index;
    std::string expected;
  };
  // The host holds: text "x", <title/>, <book>1</book>, <remark/>.
  const Case cases[] = {
      {-1, "x<title/><book><name>1</name></book><remark/><book><name>new</name></book>"},
      {0, "<book><name>new</name></book>x<title/><book><name>1</name></book><remark/>"},
      {1, "x<book><name>new</name></book><title/><book><name>1</name></book><remark/>"},
      {3, "x<title/><book><name>1</name></book><book><name>new</name></book><remark/>"},
      {4, "x<title/><book><name>1</name></book><remark/><book><name>new</name></book>"},
      {99, "x<title/><book><name>1</name></book><remark/><book><name>new</name></book>"},
  };
  TempFolder folder;
  for (const Case& c : cases) {
    auto shelf = Load(folder, "x<title/><book><name>1</name></book><remark/>");
    // -1 marks the Add case; every other index goes to Insert.
    auto added = c.index == -1 ? shelf->Get_Book()->Add() : shelf->Get_Book()->Insert(c.index);
    added->Set_Name(u"new");
    EXPECT_EQ(Saved(shelf), "<shelf xmlns=\"urn:test:shelf\">" + c.expected + "</shelf>") << c.index;
  }
  auto shelf = Load(folder, "");
  // Indexes past the end append, but -2 is rejected as out of bounds.
  EXPECT_EQ(ErrorOf<EListError>([&] { shelf->Get_Book()->Insert(-2); }), "List index out of bounds (-2)");
}

// Only book elements in the shelf namespace are items. The whitespace text, the title, the comment
// and the book redeclared in urn:other are all skipped, leaving a, b and c in document order.
TEST(XMLNodeCollection, ItemsAreTheNamedChildrenInTheNamespaceInDocumentOrder) {
  TempFolder folder;
  auto shelf = Load(folder,
                    "\n <book><name>a</name></book>\n <title/>\n <book xmlns=\"urn:other\"><name>x</name></book>"
                    "<!-- c --><book><name>b</name></book><book><name>c</name></book>\n");
  auto books = shelf->Get_Book();
  ASSERT_EQ(books->Count(), 3);
  std::u16string names;
  for (int i = 0; i < books->Count(); ++i) names += books->Get_Item(i)->Get_Name();
  EXPECT_EQ(names, u"abc");
  EXPECT_EQ(books->Get_Item(2)->Get_Name(), u"c");
  EXPECT_EQ(books->Get_Item(0)->Get_Name(), u"a");  // stepping back restarts the walk
  // Nodes(i) hands back the very object that Get_Item(i) does, since shared_ptr equality compares
  // identity.
  EXPECT_EQ(books->Nodes(1), books->Get_Item(1));
}

// Delete and Remove index over items only. After Delete(0), b moves from index 1 to 0, so
// Remove(b) returns 0. A second Remove of b, the root itself and null all return -1 without
// throwing.
TEST(XMLNodeCollection, DeleteRemoveAndClearTouchOnlyItems) {
  TempFolder folder;
  auto shelf = Load(folder, "<book><name>a</name></book><title/><book><name>b</name></book><book><name>c</name></book>");
  auto books = shelf->Get_Book();
  auto b = books->Get_Item(1);
  books->Delete(0);
  EXPECT_EQ(books->Count(), 2);
  EXPECT_EQ(books->Remove(b), 0);
  EXPECT_EQ(books->Remove(b), -1);  // no longer an item
  EXPECT_EQ(books->Remove(shelf), -1);
  EXPECT_EQ(books->Remove(nullptr), -1);
  // With only c left, index 1 is out of bounds.
  EXPECT_EQ(ErrorOf<EListError>([&] { books->Delete(1); }), "List index out of bounds (1)");
  // The title between the books survives every deletion, because it is not an item.
  EXPECT_EQ(Saved(shelf), "<shelf xmlns=\"urn:test:shelf\"><title/><book><name>c</name></book></shelf>");
  books->Add();
  // Clear drops both the new empty book and c, but keeps the title.
  books->Clear();
  EXPECT_EQ(books->Count(), 0);
  EXPECT_EQ(Saved(shelf), "<shelf xmlns=\"urn:test:shelf\"><title/></shelf>");
  // A removed item's object works on a copy and never reaches the document.
  EXPECT_EQ(b->Get_Name(), u"b");
  b->Set_Name(u"gone");
  EXPECT_EQ(b->Get_Name(), u"gone");
  EXPECT_EQ(Saved(shelf), "<shelf xmlns=\"urn:test:shelf\"><title/></shelf>");
}

// Handles outlive both the clearing of their items and the shelf handle's scope. The note keeps
// its body and its book parent inside the removed copy. The list still writes to the live
// document.
TEST(XMLNodeCollection, HandlesStaySafeWhateverIsRemovedOrDroppedFirst) {
  std::shared_ptr<IXMLNote> note;
  std::shared_ptr<IXMLNote> unwritten;
  std::shared_ptr<IXMLBookList> books;
  {
    auto shelf = NewShelfDocument();
    books = shelf->Get_Book();
    note = books->Add()->Get_Note();
    note->Set_Body(u"x");
    unwritten = books->Add()->Get_Note();
    books->Clear();
    // Both books go, including the one whose note was never written, leaving a self-closed root.
    EXPECT_EQ(Saved(shelf), "<?xml version=\"1.0\"?><shelf xmlns=\"urn:test:shelf\"/>");
  }
  EXPECT_EQ(note->Get_Body(), u"x");
  EXPECT_EQ(note->ParentNode()->LocalName(), u"book");
  unwritten->Set_Body(u"y");  // lands in the removed item's copy
  EXPECT_EQ(unwritten->Get_Body(), u"y");
  // shelf is out of scope here; the list handle alone reaches the live document.
  books->Add()->Set_Name(u"after");
  EXPECT_EQ(Saved(books), kStart + "<book><name>after</name></book></shelf>");
  books.reset();
  // With the list handle gone too, the detached note's OwnerDocument is still the original
  // document, which now holds only the book added after the clear.
  EXPECT_EQ(note->OwnerDocument()->DocumentElement()->XML(), u"<shelf xmlns=\"urn:test:shelf\"><book><name>after</name></book></shelf>");
}

// A list is itself a node for its host. Its name is shelf, and an attribute set through it is read
// back by the shelf's own getter.
TEST(XMLNodeCollection, ListSharesItsHostElement) {
  auto shelf = NewShelfDocument();
  auto books = shelf->Get_Book();
  EXPECT_EQ(books, shelf->Get_Book());  // the same list object each time
  EXPECT_EQ(books->NodeName(), u"shelf");
  books->SetAttribute(u"code", u"via list");
  EXPECT_EQ(shelf->Get_Code(), u"via list");
}

// Notes has a host element of its own. Reading the list while notes is absent creates nothing, and
// the first Insert makes the host before placing the item. Two Insert(0) calls put the later body
// first.
TEST(XMLNodeCollection, ListOfAMissingHostCreatesItOnAdd) {
  auto shelf = NewShelfDocument();
  auto notes = shelf->Get_Notes();
  EXPECT_EQ(notes->Count(), 0);
  EXPECT_EQ(ErrorOf<EListError>([&] { notes->Get_Note(0); }), "List index out of bounds (0)");
  EXPECT_EQ(Saved(shelf), "<?xml version=\"1.0\"?><shelf xmlns=\"urn:test:shelf\"/>");
  notes->Insert(0)->Set_Body(u"second");
  notes->Insert(0)->Set_Body(u"first");
  // Kind is an attribute of the host. It is set after the items but saved on the notes tag.
  notes->Set_Kind(u"k");
  EXPECT_EQ(notes->Get_Note(1)->Get_Body(), u"second");
  EXPECT_EQ(Saved(shelf), kStart + "<notes kind=\"k\"><note><body>first</body></note>"
                                   "<note><body>second</body></note></notes></shelf>");
}

// A string list keeps text children named tag. Add returns the element it made, Insert(0) goes
// before it, and an empty string saves as <tag/> yet reads back as empty.
TEST(XMLNodeCollection, StringList) {
  auto shelf = NewShelfDocument();
  auto tags = shelf->Get_Tag();
  auto node = tags->Add(u"b");
  EXPECT_EQ(node->NodeName(), u"tag");
  tags->Insert(0, u"a");
  tags->Add(u"");
  ASSERT_EQ(tags->Count(), 3);
  EXPECT_EQ(tags->Get_Item(0), u"a");
  EXPECT_EQ(tags->Get_Item(1), u"b");
  EXPECT_EQ(tags->Get_Item(2), u"");
  EXPECT_EQ(ErrorOf<EListError>([&] { tags->Get_Item(3); }), "List index out of bounds (3)");
  EXPECT_EQ(Saved(shelf), kStart + "<tag>a</tag><tag>b</tag><tag/></shelf>");
}

// A collection made by hand without an item name.
class TXMLUntagged : public TXMLNodeCollection {
public:
  using TXMLNodeCollection::AddItem;
  // Passes the node reference straight to the base; the using declaration above makes AddItem
  // callable from the test.
  explicit TXMLUntagged(NodeRefPtr ref) : TXMLNodeCollection(std::move(ref)) {}
};

// CreateCollection makes a list of the given class on the root with the given item tag. With an
// empty tag, AddItem throws and adds nothing. With tag x it appends an <x> element under the root
// it shares.
TEST(XMLNodeCollection, AddWithoutItemTagFails) {
  auto shelf = NewShelfDocument();
  // CreateCollection is on the concrete TXMLNode, so the bound shelf is cast down and the test
  // stops if that fails.
  auto root = std::dynamic_pointer_cast<TXMLNode>(std::shared_ptr<IXMLNode>(shelf));
  ASSERT_NE(root, nullptr);
  auto untagged = std::static_pointer_cast<TXMLUntagged>(root->CreateCollection(&CreateList<TXMLUntagged>, nullptr, u""));
  EXPECT_EQ(ErrorOf<EXMLDocError>([&] { untagged->AddItem(-1); }), "ItemTag property is not initialized");
  EXPECT_EQ(untagged->Count(), 0);
  // With an item name it works on the host it shares.
  auto tagged = std::static_pointer_cast<TXMLUntagged>(root->CreateCollection(&CreateList<TXMLUntagged>, nullptr, u"x"));
  tagged->AddItem(-1)->SetText(u"1");
  EXPECT_EQ(Saved(shelf), kStart + "<x>1</x></shelf>");
}

// RegisterChildNode ties the child name extra to a note class. GetNode for the missing extra child
// then returns a note wrapper, and setting its body creates the element with the body inside.
TEST(XMLNodeCollection, RegisteredChildClassWrapsItems) {
  auto shelf = NewShelfDocument();
  auto root = std::dynamic_pointer_cast<TXMLNode>(std::shared_ptr<IXMLNode>(shelf));
  root->RegisterChildNode(u"extra", &Create<TXMLNote>);
  auto extra = As<IXMLNote>(root->ChildNodes()->GetNode(u"extra"));
  extra->Set_Body(u"e");
  EXPECT_EQ(Saved(shelf), kStart + "<extra><body>e</body></extra></shelf>");
}

}  // namespace
