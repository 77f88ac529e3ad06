/*
 * Instantiates the ferrov binding unit from its class and list declarations and gives its two
 * entry points: a new document with a ferrov root, and a load that binds a file's ferrov root to
 * TXMLFerrov.
 */
#include "model/mdfeModalFerroviario_v300/mdfeModalFerroviario_v300.h"

namespace mdfeModalFerroviario_v300 {

XMLFW_DEFINE_UNIT(FERROV_V300_CLASSES, FERROV_V300_LISTS, XMLFW_NONE)

std::shared_ptr<IXMLFerrov> NewFerrovDocument() {
  return mdfe::xmlfw::NewBoundDocument<IXMLFerrov>(u"ferrov", &mdfe::xmlfw::Create<TXMLFerrov>);
}

std::shared_ptr<IXMLFerrov> LoadFerrovDocument(const std::u16string& fileName) {
  return mdfe::xmlfw::LoadBoundDocument<IXMLFerrov>(fileName, u"ferrov", &mdfe::xmlfw::Create<TXMLFerrov>);
}

}  // namespace mdfeModalFerroviario_v300
