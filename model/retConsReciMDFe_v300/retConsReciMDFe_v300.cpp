/*
 * Defines the single class of the receipt query response, with no lists, and loads files rooted at
 * retConsReciMDFe; protMDFe's classes come from the processed-document unit.
 */
#include "model/retConsReciMDFe_v300/retConsReciMDFe_v300.h"

namespace retConsReciMDFe_v300 {

XMLFW_DEFINE_UNIT(RETCONSRECI_V300_CLASSES, XMLFW_NONE, XMLFW_NONE)

std::shared_ptr<IXMLTRetConsReciMDFe> LoadRetConsReciMDFeDocument(const std::u16string& fileName) {
  return mdfe::xmlfw::LoadBoundDocument<IXMLTRetConsReciMDFe>(fileName, u"retConsReciMDFe",
                                                              &mdfe::xmlfw::Create<TXMLTRetConsReciMDFe>);
}

}  // namespace retConsReciMDFe_v300
