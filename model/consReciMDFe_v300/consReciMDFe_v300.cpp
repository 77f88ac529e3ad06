/*
 * Defines the consReciMDFe binding from its class list. New and Load share the root name
 * "consReciMDFe" and the TXMLTConsReciMDFe factory, so both give the same bound type.
 */
#include "model/consReciMDFe_v300/consReciMDFe_v300.h"

namespace consReciMDFe_v300 {

XMLFW_DEFINE_UNIT(CONSRECI_V300_CLASSES, XMLFW_NONE, XMLFW_NONE)

std::shared_ptr<IXMLTConsReciMDFe> NewConsReciMDFeDocument() {
  return mdfe::xmlfw::NewBoundDocument<IXMLTConsReciMDFe>(u"consReciMDFe", &mdfe::xmlfw::Create<TXMLTConsReciMDFe>);
}

std::shared_ptr<IXMLTConsReciMDFe> LoadConsReciMDFeDocument(const std::u16string& fileName) {
  return mdfe::xmlfw::LoadBoundDocument<IXMLTConsReciMDFe>(fileName, u"consReciMDFe",
                                                           &mdfe::xmlfw::Create<TXMLTConsReciMDFe>);
}

}  // namespace consReciMDFe_v300
