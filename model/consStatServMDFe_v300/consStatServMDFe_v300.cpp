/*
 * Defines the consStatServMDFe binding. Its interface type is named TConsStatServ, without the
 * MDFe suffix, but both routines bind the root element consStatServMDFe through the
 * TXMLTConsStatServ factory.
 */
#include "model/consStatServMDFe_v300/consStatServMDFe_v300.h"

namespace consStatServMDFe_v300 {

XMLFW_DEFINE_UNIT(CONSSTATSERV_V300_CLASSES, XMLFW_NONE, XMLFW_NONE)

std::shared_ptr<IXMLTConsStatServ> NewConsStatServMDFeDocument() {
  return mdfe::xmlfw::NewBoundDocument<IXMLTConsStatServ>(u"consStatServMDFe", &mdfe::xmlfw::Create<TXMLTConsStatServ>);
}

std::shared_ptr<IXMLTConsStatServ> LoadConsStatServMDFeDocument(const std::u16string& fileName) {
  return mdfe::xmlfw::LoadBoundDocument<IXMLTConsStatServ>(fileName, u"consStatServMDFe",
                                                           &mdfe::xmlfw::Create<TXMLTConsStatServ>);
}

}  // namespace consStatServMDFe_v300
