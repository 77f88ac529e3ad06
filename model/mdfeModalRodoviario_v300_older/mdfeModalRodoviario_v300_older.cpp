/*
 * Defines the older road-modal binding unit, which drops the payment classes, and its two entry
 * points that create or load a document rooted at rodo, bound as TXMLRodo.
 */
#include "model/mdfeModalRodoviario_v300_older/mdfeModalRodoviario_v300_older.h"

namespace mdfeModalRodoviario_v300_older {

XMLFW_DEFINE_UNIT(RODO_V300_OLDER_CLASSES, RODO_V300_OLDER_LISTS, XMLFW_NONE)

std::shared_ptr<IXMLRodo> NewRodoDocument() {
  return mdfe::xmlfw::NewBoundDocument<IXMLRodo>(u"rodo", &mdfe::xmlfw::Create<TXMLRodo>);
}

std::shared_ptr<IXMLRodo> LoadRodoDocument(const std::u16string& fileName) {
  return mdfe::xmlfw::LoadBoundDocument<IXMLRodo>(fileName, u"rodo", &mdfe::xmlfw::Create<TXMLRodo>);
}

}  // namespace mdfeModalRodoviario_v300_older
