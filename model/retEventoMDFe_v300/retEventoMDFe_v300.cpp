/*
 * Defines the event response's classes from RETEVENTO_V300_CLASSES and loads a file whose root
 * must be retEventoMDFe, creating it as TXMLTRetEvento.
 */
#include "model/retEventoMDFe_v300/retEventoMDFe_v300.h"

namespace retEventoMDFe_v300 {

XMLFW_DEFINE_UNIT(RETEVENTO_V300_CLASSES, XMLFW_NONE, XMLFW_NONE)

std::shared_ptr<IXMLTRetEvento> LoadRetEventoMDFeDocument(const std::u16string& fileName) {
  return mdfe::xmlfw::LoadBoundDocument<IXMLTRetEvento>(fileName, u"retEventoMDFe",
                                                        &mdfe::xmlfw::Create<TXMLTRetEvento>);
}

}  // namespace retEventoMDFe_v300
