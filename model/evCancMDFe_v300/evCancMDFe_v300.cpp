/*
 * Defines the cancellation-detail unit and its two entry points: New starts a document rooted at
 * evCancMDFe, and Load binds a file's evCancMDFe root through TXMLEvCancMDFe.
 */
#include "model/evCancMDFe_v300/evCancMDFe_v300.h"

namespace evCancMDFe_v300 {

XMLFW_DEFINE_UNIT(EVCANC_V300_CLASSES, XMLFW_NONE, XMLFW_NONE)

std::shared_ptr<IXMLEvCancMDFe> NewEvCancMDFeDocument() {
  return mdfe::xmlfw::NewBoundDocument<IXMLEvCancMDFe>(u"evCancMDFe", &mdfe::xmlfw::Create<TXMLEvCancMDFe>);
}

std::shared_ptr<IXMLEvCancMDFe> LoadEvCancMDFeDocument(const std::u16string& fileName) {
  return mdfe::xmlfw::LoadBoundDocument<IXMLEvCancMDFe>(fileName, u"evCancMDFe", &mdfe::xmlfw::Create<TXMLEvCancMDFe>);
}

}  // namespace evCancMDFe_v300
