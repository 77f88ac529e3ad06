/*
 * Instantiates the binding unit for the DF-e query of one access key and gives its two entry
 * points. Both create or load a document whose root must be mdfeConsultaDFe, wrapped as
 * TXMLTMDFeConsultaDFe.
 */
#include "model/mdfeConsultaDFe_v300/mdfeConsultaDFe_v300.h"

namespace mdfeConsultaDFe_v300 {

XMLFW_DEFINE_UNIT(CONSULTADFE_V300_CLASSES, XMLFW_NONE, XMLFW_NONE)

std::shared_ptr<IXMLTMDFeConsultaDFe> NewMdfeConsultaDFeDocument() {
  return mdfe::xmlfw::NewBoundDocument<IXMLTMDFeConsultaDFe>(u"mdfeConsultaDFe",
                                                             &mdfe::xmlfw::Create<TXMLTMDFeConsultaDFe>);
}

std::shared_ptr<IXMLTMDFeConsultaDFe> LoadMdfeConsultaDFeDocument(const std::u16string& fileName) {
  return mdfe::xmlfw::LoadBoundDocument<IXMLTMDFeConsultaDFe>(fileName, u"mdfeConsultaDFe",
                                                              &mdfe::xmlfw::Create<TXMLTMDFeConsultaDFe>);
}

}  // namespace mdfeConsultaDFe_v300
