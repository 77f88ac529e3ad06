// A small binding unit of the tests' own, declared as the real units are: a
// shelf with an attribute, text and integer elements, a list of books, a
// string list of tags and an element collection of notes.
#pragma once

#include <string>

#include "model/xmlfw/binding.h"

#define SHELF_CLASSES(C)            \
  C(NODE, Shelf, SHELF_Shelf)       \
  C(NODE, Book, SHELF_Book)         \
  C(COLLECTION, Notes, SHELF_Notes) \
  C(NODE, Note, SHELF_Note)

#define SHELF_LISTS(L) L(Book)
#define SHELF_STRING_LISTS(S) S(Tag)

#define SHELF_Shelf(F, C)              \
  F(C, ATTR, Code, code, _)            \
  F(C, TEXT, Title, title, _)          \
  F(C, LIST, Book, book, Book)         \
  F(C, INT, Size, size, _)             \
  F(C, STRLIST, Tag, tag, Tag)         \
  F(C, CHILD, Notes, notes, Notes)     \
  F(C, TEXT, Remark, remark, _)

#define SHELF_Book(F, C)       \
  F(C, ATTR, Lang, lang, _)    \
  F(C, TEXT, Name, name, _)    \
  F(C, CHILD, Note, note, Note)

#define SHELF_Notes(F, C)      \
  F(C, ATTR, Kind, kind, _)    \
  F(C, ITEMS, Note, note, Note)

#define SHELF_Note(F, C) F(C, TEXT, Body, body, _)

namespace shelf_test {

inline const std::u16string kNamespace = u"urn:test:shelf";

XMLFW_DECLARE_UNIT(SHELF_CLASSES, SHELF_LISTS, SHELF_STRING_LISTS)

std::shared_ptr<IXMLShelf> NewShelfDocument();
std::shared_ptr<IXMLShelf> LoadShelfDocument(const std::u16string& fileName);

}  // namespace shelf_test
