/*
 * Defines the mdfe_v300 binding unit and its two entry points, which create or load a document
 * whose root element is MDFe, bound as TXMLTMDFe.
 */
#include "model/mdfe_v300/mdfe_v300.h"

namespace mdfe_v300 {

XMLFW_DEFINE_UNIT(MDFE_V300_CLASSES, MDFE_V300_LISTS, MDFE_V300_STRING_LISTS)

std::shared_ptr<IXMLTMDFe> NewMDFeDocument() {
  return mdfe::xmlfw::NewBoundDocument<IXMLTMDFe>(u"MDFe", &mdfe::xmlfw::Create<TXMLTMDFe>);
}

std::shared_ptr<IXMLTMDFe> LoadMDFeDocument(const std::u16string& fileName) {
  return mdfe::xmlfw::LoadBoundDocument<IXMLTMDFe>(fileName, u"MDFe", &mdfe::xmlfw::Create<TXMLTMDFe>);
}

}  // namespace mdfe_v300
