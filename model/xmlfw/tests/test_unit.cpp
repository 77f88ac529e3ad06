/*
 * Expands the shelf unit's class, list and string-list tables into definitions, and makes or loads
 * documents with a TXMLShelf-bound root.
 */
#include "model/xmlfw/tests/test_unit.h"

namespace shelf_test {

XMLFW_DEFINE_UNIT(SHELF_CLASSES, SHELF_LISTS, SHELF_STRING_LISTS)

std::shared_ptr<IXMLShelf> NewShelfDocument() {
  return mdfe::xmlfw::NewBoundDocument<IXMLShelf>(u"shelf", &mdfe::xmlfw::Create<TXMLShelf>, kNamespace);
}

std::shared_ptr<IXMLShelf> LoadShelfDocument(const std::u16string& fileName) {
  return mdfe::xmlfw::LoadBoundDocument<IXMLShelf>(fileName, u"shelf", &mdfe::xmlfw::Create<TXMLShelf>, kNamespace);
}

}  // namespace shelf_test
