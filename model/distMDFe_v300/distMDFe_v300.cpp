/*
 * Defines the distMDFe unit from its declaration table and its two entry points: New starts a
 * fresh distMDFe root, and Load binds a file's distMDFe root, both through TXMLTDistDFe.
 */
#include "model/distMDFe_v300/distMDFe_v300.h"

namespace distMDFe_v300 {

XMLFW_DEFINE_UNIT(DIST_V300_CLASSES, XMLFW_NONE, XMLFW_NONE)

std::shared_ptr<IXMLTDistDFe> NewDistMDFeDocument() {
  return mdfe::xmlfw::NewBoundDocument<IXMLTDistDFe>(u"distMDFe", &mdfe::xmlfw::Create<TXMLTDistDFe>);
}

std::shared_ptr<IXMLTDistDFe> LoadDistMDFeDocument(const std::u16string& fileName) {
  return mdfe::xmlfw::LoadBoundDocument<IXMLTDistDFe>(fileName, u"distMDFe", &mdfe::xmlfw::Create<TXMLTDistDFe>);
}

}  // namespace distMDFe_v300
