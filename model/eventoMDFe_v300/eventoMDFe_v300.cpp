/*
 * Defines the event unit's classes from its declaration list, and the two entry points that create
 * or load a document whose root must be eventoMDFe.
 */
#include "model/eventoMDFe_v300/eventoMDFe_v300.h"

namespace eventoMDFe_v300 {

XMLFW_DEFINE_UNIT(EVENTO_V300_CLASSES, XMLFW_NONE, XMLFW_NONE)

std::shared_ptr<IXMLTEvento> NewEventoMDFeDocument() {
  return mdfe::xmlfw::NewBoundDocument<IXMLTEvento>(u"eventoMDFe", &mdfe::xmlfw::Create<TXMLTEvento>);
}

std::shared_ptr<IXMLTEvento> LoadEventoMDFeDocument(const std::u16string& fileName) {
  return mdfe::xmlfw::LoadBoundDocument<IXMLTEvento>(fileName, u"eventoMDFe", &mdfe::xmlfw::Create<TXMLTEvento>);
}

}  // namespace eventoMDFe_v300
