/*
 * Defines the classes and lists of the processed MDF-e binding. It creates new documents, or loads
 * files, whose root mdfeProc is bound as a TXMLMdfeProc.
 */
#include "model/procMDFe_v300/procMDFe_v300.h"

namespace procMDFe_v300 {

XMLFW_DEFINE_UNIT(PROCMDFE_V300_CLASSES, PROCMDFE_V300_LISTS, PROCMDFE_V300_STRING_LISTS)

std::shared_ptr<IXMLMdfeProc> NewMdfeProcDocument() {
  return mdfe::xmlfw::NewBoundDocument<IXMLMdfeProc>(u"mdfeProc", &mdfe::xmlfw::Create<TXMLMdfeProc>);
}

std::shared_ptr<IXMLMdfeProc> LoadMdfeProcDocument(const std::u16string& fileName) {
  return mdfe::xmlfw::LoadBoundDocument<IXMLMdfeProc>(fileName, u"mdfeProc", &mdfe::xmlfw::Create<TXMLMdfeProc>);
}

}  // namespace procMDFe_v300
