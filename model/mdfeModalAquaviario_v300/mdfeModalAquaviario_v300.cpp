/*
 * Instantiates the waterway modal unit with its five item lists. Its create and load routines
 * require the root aquav and wrap it as TXMLAquav.
 */
#include "model/mdfeModalAquaviario_v300/mdfeModalAquaviario_v300.h"

namespace mdfeModalAquaviario_v300 {

XMLFW_DEFINE_UNIT(AQUAV_V300_CLASSES, AQUAV_V300_LISTS, XMLFW_NONE)

std::shared_ptr<IXMLAquav> NewAquavDocument() {
  return mdfe::xmlfw::NewBoundDocument<IXMLAquav>(u"aquav", &mdfe::xmlfw::Create<TXMLAquav>);
}

std::shared_ptr<IXMLAquav> LoadAquavDocument(const std::u16string& fileName) {
  return mdfe::xmlfw::LoadBoundDocument<IXMLAquav>(fileName, u"aquav", &mdfe::xmlfw::Create<TXMLAquav>);
}

}  // namespace mdfeModalAquaviario_v300
