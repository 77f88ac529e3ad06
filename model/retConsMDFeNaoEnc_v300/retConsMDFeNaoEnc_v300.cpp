/*
 * Defines the classes and the InfMDFe list of the not-closed query response, and loads files whose
 * root is retConsMDFeNaoEnc; no creation function is offered.
 */
#include "model/retConsMDFeNaoEnc_v300/retConsMDFeNaoEnc_v300.h"

namespace retConsMDFeNaoEnc_v300 {

XMLFW_DEFINE_UNIT(RETCONSNAOENC_V300_CLASSES, RETCONSNAOENC_V300_LISTS, XMLFW_NONE)

std::shared_ptr<IXMLTRetConsMDFeNaoEnc> LoadRetConsMDFeNaoEncDocument(const std::u16string& fileName) {
  return mdfe::xmlfw::LoadBoundDocument<IXMLTRetConsMDFeNaoEnc>(fileName, u"retConsMDFeNaoEnc",
                                                                &mdfe::xmlfw::Create<TXMLTRetConsMDFeNaoEnc>);
}

}  // namespace retConsMDFeNaoEnc_v300
