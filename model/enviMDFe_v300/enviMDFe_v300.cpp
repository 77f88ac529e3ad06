/*
 * Defines the batch unit, whose tables take in the MDF-e unit's classes with the variant changes,
 * and loads files rooted at enviMDFe.
 */
#include "model/enviMDFe_v300/enviMDFe_v300.h"

namespace enviMDFe_v300 {

XMLFW_DEFINE_UNIT(ENVI_V300_CLASSES, ENVI_V300_LISTS, ENVI_V300_STRING_LISTS)

std::shared_ptr<IXMLTEnviMDFe> LoadEnviMDFeDocument(const std::u16string& fileName) {
  return mdfe::xmlfw::LoadBoundDocument<IXMLTEnviMDFe>(fileName, u"enviMDFe", &mdfe::xmlfw::Create<TXMLTEnviMDFe>);
}

}  // namespace enviMDFe_v300
