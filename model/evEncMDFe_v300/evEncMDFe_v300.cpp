/*
 * Defines the closing-detail unit and its two entry points: New starts a document rooted at
 * evEncMDFe, and Load binds a file's evEncMDFe root through TXMLEvEncMDFe.
 */
#include "model/evEncMDFe_v300/evEncMDFe_v300.h"

namespace evEncMDFe_v300 {

XMLFW_DEFINE_UNIT(EVENC_V300_CLASSES, XMLFW_NONE, XMLFW_NONE)

std::shared_ptr<IXMLEvEncMDFe> NewEvEncMDFeDocument() {
  return mdfe::xmlfw::NewBoundDocument<IXMLEvEncMDFe>(u"evEncMDFe", &mdfe::xmlfw::Create<TXMLEvEncMDFe>);
}

std::shared_ptr<IXMLEvEncMDFe> LoadEvEncMDFeDocument(const std::u16string& fileName) {
  return mdfe::xmlfw::LoadBoundDocument<IXMLEvEncMDFe>(fileName, u"evEncMDFe", &mdfe::xmlfw::Create<TXMLEvEncMDFe>);
}

}  // namespace evEncMDFe_v300
