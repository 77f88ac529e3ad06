/*
 * Defines the payment-of-operation unit and its New and Load entry points for root
 * evPagtoOperMDFe. Only the root and infViagens are this unit's own classes; the infPag list uses
 * the road-modal payment classes reused in the header.
 */
#include "model/evPagtoOperMDFe_v300/evPagtoOperMDFe_v300.h"

namespace evPagtoOperMDFe_v300 {

XMLFW_DEFINE_UNIT(EVPAGTO_V300_CLASSES, XMLFW_NONE, XMLFW_NONE)

std::shared_ptr<IXMLEvPagtoOperMDFe> NewEvPagtoOperMDFeDocument() {
  return mdfe::xmlfw::NewBoundDocument<IXMLEvPagtoOperMDFe>(u"evPagtoOperMDFe",
                                                            &mdfe::xmlfw::Create<TXMLEvPagtoOperMDFe>);
}

std::shared_ptr<IXMLEvPagtoOperMDFe> LoadEvPagtoOperMDFeDocument(const std::u16string& fileName) {
  return mdfe::xmlfw::LoadBoundDocument<IXMLEvPagtoOperMDFe>(fileName, u"evPagtoOperMDFe",
                                                             &mdfe::xmlfw::Create<TXMLEvPagtoOperMDFe>);
}

}  // namespace evPagtoOperMDFe_v300
