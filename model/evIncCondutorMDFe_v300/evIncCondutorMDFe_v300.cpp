/*
 * Defines the driver-inclusion unit and its New and Load entry points for root evIncCondutorMDFe,
 * both built through TXMLEvIncCondutorMDFe. Its condutor child is the road-modal unit's Condutor
 * class, reused in the header rather than declared here.
 */
#include "model/evIncCondutorMDFe_v300/evIncCondutorMDFe_v300.h"

namespace evIncCondutorMDFe_v300 {

XMLFW_DEFINE_UNIT(EVINCCONDUTOR_V300_CLASSES, XMLFW_NONE, XMLFW_NONE)

std::shared_ptr<IXMLEvIncCondutorMDFe> NewEvIncCondutorMDFeDocument() {
  return mdfe::xmlfw::NewBoundDocument<IXMLEvIncCondutorMDFe>(u"evIncCondutorMDFe",
                                                              &mdfe::xmlfw::Create<TXMLEvIncCondutorMDFe>);
}

std::shared_ptr<IXMLEvIncCondutorMDFe> LoadEvIncCondutorMDFeDocument(const std::u16string& fileName) {
  return mdfe::xmlfw::LoadBoundDocument<IXMLEvIncCondutorMDFe>(fileName, u"evIncCondutorMDFe",
                                                               &mdfe::xmlfw::Create<TXMLEvIncCondutorMDFe>);
}

}  // namespace evIncCondutorMDFe_v300
