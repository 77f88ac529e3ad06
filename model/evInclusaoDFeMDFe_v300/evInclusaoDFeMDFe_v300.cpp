/*
 * Defines the DF-e inclusion unit with its InfDoc list, plus the New and Load entry points for
 * root evIncDFeMDFe; the root name is shorter than the unit's own name.
 */
#include "model/evInclusaoDFeMDFe_v300/evInclusaoDFeMDFe_v300.h"

namespace evInclusaoDFeMDFe_v300 {

XMLFW_DEFINE_UNIT(EVINCDFE_V300_CLASSES, EVINCDFE_V300_LISTS, XMLFW_NONE)

std::shared_ptr<IXMLEvIncDFeMDFe> NewEvIncDFeMDFeDocument() {
  return mdfe::xmlfw::NewBoundDocument<IXMLEvIncDFeMDFe>(u"evIncDFeMDFe", &mdfe::xmlfw::Create<TXMLEvIncDFeMDFe>);
}

std::shared_ptr<IXMLEvIncDFeMDFe> LoadEvIncDFeMDFeDocument(const std::u16string& fileName) {
  return mdfe::xmlfw::LoadBoundDocument<IXMLEvIncDFeMDFe>(fileName, u"evIncDFeMDFe",
                                                          &mdfe::xmlfw::Create<TXMLEvIncDFeMDFe>);
}

}  // namespace evInclusaoDFeMDFe_v300
