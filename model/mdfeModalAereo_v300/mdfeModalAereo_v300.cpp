/*
 * Instantiates the air modal binding unit and its create and load routines, both requiring the
 * root aereo and wrapping it as TXMLAereo.
 */
#include "model/mdfeModalAereo_v300/mdfeModalAereo_v300.h"

namespace mdfeModalAereo_v300 {

XMLFW_DEFINE_UNIT(AEREO_V300_CLASSES, XMLFW_NONE, XMLFW_NONE)

std::shared_ptr<IXMLAereo> NewAereoDocument() {
  return mdfe::xmlfw::NewBoundDocument<IXMLAereo>(u"aereo", &mdfe::xmlfw::Create<TXMLAereo>);
}

std::shared_ptr<IXMLAereo> LoadAereoDocument(const std::u16string& fileName) {
  return mdfe::xmlfw::LoadBoundDocument<IXMLAereo>(fileName, u"aereo", &mdfe::xmlfw::Create<TXMLAereo>);
}

}  // namespace mdfeModalAereo_v300
