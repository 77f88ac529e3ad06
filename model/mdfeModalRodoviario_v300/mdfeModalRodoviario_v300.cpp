/*
 * Instantiates the rodo binding unit from its class and list declarations and gives its two entry
 * points: a new rodo document and a load that binds a file's rodo root.
 */
#include "model/mdfeModalRodoviario_v300/mdfeModalRodoviario_v300.h"

namespace mdfeModalRodoviario_v300 {

XMLFW_DEFINE_UNIT(RODO_V300_CLASSES, RODO_V300_LISTS, XMLFW_NONE)

std::shared_ptr<IXMLRodo> NewRodoDocument() {
  return mdfe::xmlfw::NewBoundDocument<IXMLRodo>(u"rodo", &mdfe::xmlfw::Create<TXMLRodo>);
}

std::shared_ptr<IXMLRodo> LoadRodoDocument(const std::u16string& fileName) {
  return mdfe::xmlfw::LoadBoundDocument<IXMLRodo>(fileName, u"rodo", &mdfe::xmlfw::Create<TXMLRodo>);
}

}  // namespace mdfeModalRodoviario_v300
