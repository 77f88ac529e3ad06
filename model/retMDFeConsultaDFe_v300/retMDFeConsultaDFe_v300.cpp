/*
 * Defines the DF-e query response's classes and its ProcEventoMDFe list from
 * RETCONSULTADFE_V300_LISTS. The status query's unit reuses that list. The file loads a document
 * whose root must be retMDFeConsultaDFe.
 */
#include "model/retMDFeConsultaDFe_v300/retMDFeConsultaDFe_v300.h"

namespace retMDFeConsultaDFe_v300 {

XMLFW_DEFINE_UNIT(RETCONSULTADFE_V300_CLASSES, RETCONSULTADFE_V300_LISTS, XMLFW_NONE)

std::shared_ptr<IXMLTRetMDFeConsultaDFe> LoadRetMDFeConsultaDFeDocument(const std::u16string& fileName) {
  return mdfe::xmlfw::LoadBoundDocument<IXMLTRetMDFeConsultaDFe>(fileName, u"retMDFeConsultaDFe",
                                                                 &mdfe::xmlfw::Create<TXMLTRetMDFeConsultaDFe>);
}

}  // namespace retMDFeConsultaDFe_v300
