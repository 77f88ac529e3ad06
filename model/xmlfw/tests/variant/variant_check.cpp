// A variant of a small base unit, compiled (never linked) by the test
// mdfe_xmlfw_variant_check: as it is, and with each fault the check of a
// variant's changes must refuse at compile time.
#include "model/xmlfw/binding.h"

#define BASE_CLASSES_WITH(C, P)                  \
  XMLFW_ENTRY(C, P, NODE, Shelf, BASE_Shelf)     \
  XMLFW_ENTRY(C, P, NODE, Book, BASE_Book)
#define BASE_CLASSES(C) BASE_CLASSES_WITH(C, XMLFW_UNCHANGED_)
#define BASE_LISTS_WITH(L, P) XMLFW_LIST_ENTRY(L, P, Book)
#define BASE_LISTS(L) BASE_LISTS_WITH(L, XMLFW_UNCHANGED_)

#define BASE_Shelf(F, C)        \
  F(C, TEXT, Title, title, _)   \
  F(C, LIST, Book, book, Book)
#define BASE_Book(F, C) F(C, TEXT, Name, name, _)

// The variant: a book with a language, and no list of them.
#define VARIANT_CLASSES(C) BASE_CLASSES_WITH(C, VARIANT_CHANGED_)
#define VARIANT_LISTS(L) BASE_LISTS_WITH(L, VARIANT_CHANGED_)
#define VARIANT_Shelf(F, C)     \
  F(C, TEXT, Title, title, _)   \
  F(C, CHILD, Book, book, Book)
#define VARIANT_Book(F, C)      \
  F(C, ATTR, Lang, lang, _)     \
  F(C, TEXT, Name, name, _)
#define VARIANT_CHANGED_Shelf XMLFW_REPLACE(VARIANT_Shelf)
#define VARIANT_CHANGED_BookList XMLFW_DROP

#if defined(MISNAMED_CHANGE)
// The change meant for Book under a name the base does not have: unchecked,
// Book would keep the base members.
#define VARIANT_CHANGED_Bok XMLFW_REPLACE(VARIANT_Book)
#define VARIANT_CHANGES(X, P) X(P, Shelf) X(P, Bok) X(P, BookList)
#elif defined(LISTED_WITHOUT_CHANGE)
#define VARIANT_CHANGES(X, P) X(P, Shelf) X(P, Book) X(P, BookList)
#else
#define VARIANT_CHANGED_Book XMLFW_REPLACE(VARIANT_Book)
#define VARIANT_CHANGES(X, P) X(P, Shelf) X(P, Book) X(P, BookList)
#endif

namespace variant_check {

XMLFW_DECLARE_UNIT(VARIANT_CLASSES, VARIANT_LISTS, XMLFW_NONE)
XMLFW_CHECK_VARIANT(BASE_CLASSES, BASE_LISTS, VARIANT_CHANGES, VARIANT_CHANGED_)

}  // namespace variant_check
