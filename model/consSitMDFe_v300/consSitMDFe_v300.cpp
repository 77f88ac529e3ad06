/*
 * Defines the consSitMDFe binding. New and Load pass the same root name and the TXMLTConsSitMDFe
 * factory, so a built query and a loaded one share their bound type.
 */
#include "model/consSitMDFe_v300/consSitMDFe_v300.h"

namespace consSitMDFe_v300 {

XMLFW_DEFINE_UNIT(CONSSIT_V300_CLASSES, XMLFW_NONE, XMLFW_NONE)

std::shared_ptr<IXMLTConsSitMDFe> NewConsSitMDFeDocument() {
  return mdfe::xmlfw::NewBoundDocument<IXMLTConsSitMDFe>(u"consSitMDFe", &mdfe::xmlfw::Create<TXMLTConsSitMDFe>);
}

std::shared_ptr<IXMLTConsSitMDFe> LoadConsSitMDFeDocument(const std::u16string& fileName) {
  return mdfe::xmlfw::LoadBoundDocument<IXMLTConsSitMDFe>(fileName, u"consSitMDFe",
                                                          &mdfe::xmlfw::Create<TXMLTConsSitMDFe>);
}

}  // namespace consSitMDFe_v300
