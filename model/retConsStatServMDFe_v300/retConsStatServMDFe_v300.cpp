/*
 * Defines the single root class of the service status response from RETCONSSTATSERV_V300_CLASSES.
 * It loads a file whose root must be retConsStatServMDFe, creating it as TXMLTRetConsStatServ.
 */
#include "model/retConsStatServMDFe_v300/retConsStatServMDFe_v300.h"

namespace retConsStatServMDFe_v300 {

XMLFW_DEFINE_UNIT(RETCONSSTATSERV_V300_CLASSES, XMLFW_NONE, XMLFW_NONE)

std::shared_ptr<IXMLTRetConsStatServ> LoadRetConsStatServMDFeDocument(const std::u16string& fileName) {
  return mdfe::xmlfw::LoadBoundDocument<IXMLTRetConsStatServ>(fileName, u"retConsStatServMDFe",
                                                              &mdfe::xmlfw::Create<TXMLTRetConsStatServ>);
}

}  // namespace retConsStatServMDFe_v300
