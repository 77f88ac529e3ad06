/*
 * Defines the distribution response's classes from RETDIST_V300_CLASSES and loads a file whose
 * root must be retDistMDFe, creating it as TXMLTRetDistDFe.
 */
#include "model/retDistMDFe_v300/retDistMDFe_v300.h"

namespace retDistMDFe_v300 {

XMLFW_DEFINE_UNIT(RETDIST_V300_CLASSES, XMLFW_NONE, XMLFW_NONE)

std::shared_ptr<IXMLTRetDistDFe> LoadRetDistMDFeDocument(const std::u16string& fileName) {
  return mdfe::xmlfw::LoadBoundDocument<IXMLTRetDistDFe>(fileName, u"retDistMDFe",
                                                         &mdfe::xmlfw::Create<TXMLTRetDistDFe>);
}

}  // namespace retDistMDFe_v300
