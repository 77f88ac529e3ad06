/*
 * Defines the batch reception response's classes from RETENVI_V300_CLASSES and loads a file whose
 * root must be retEnviMDFe, creating it as TXMLTRetEnviMDFe.
 */
#include "model/retEnviMDFe_v300/retEnviMDFe_v300.h"

namespace retEnviMDFe_v300 {

XMLFW_DEFINE_UNIT(RETENVI_V300_CLASSES, XMLFW_NONE, XMLFW_NONE)

std::shared_ptr<IXMLTRetEnviMDFe> LoadRetEnviMDFeDocument(const std::u16string& fileName) {
  return mdfe::xmlfw::LoadBoundDocument<IXMLTRetEnviMDFe>(fileName, u"retEnviMDFe",
                                                          &mdfe::xmlfw::Create<TXMLTRetEnviMDFe>);
}

}  // namespace retEnviMDFe_v300
