/*
 * Defines the classes of the MDF-e status query's response from RETCONSSIT_V300_CLASSES, with no
 * lists of its own, and loads a file whose root must be retConsSitMDFe.
 */
#include "model/retConsSitMDFe_v300/retConsSitMDFe_v300.h"

namespace retConsSitMDFe_v300 {

XMLFW_DEFINE_UNIT(RETCONSSIT_V300_CLASSES, XMLFW_NONE, XMLFW_NONE)

std::shared_ptr<IXMLTRetConsSitMDFe> LoadRetConsSitMDFeDocument(const std::u16string& fileName) {
  return mdfe::xmlfw::LoadBoundDocument<IXMLTRetConsSitMDFe>(fileName, u"retConsSitMDFe",
                                                             &mdfe::xmlfw::Create<TXMLTRetConsSitMDFe>);
}

}  // namespace retConsSitMDFe_v300
