/*
 * Defines the generated consMDFeNaoEnc binding. New and Load pass the same root name and the same
 * TXMLTConsMDFeNaoEnc factory, so a loaded root and a built root bind to one type.
 */
#include "model/consMDFeNaoEnc_v300/consMDFeNaoEnc_v300.h"

namespace consMDFeNaoEnc_v300 {

XMLFW_DEFINE_UNIT(CONSNAOENC_V300_CLASSES, XMLFW_NONE, XMLFW_NONE)

std::shared_ptr<IXMLTConsMDFeNaoEnc> NewConsMDFeNaoEncDocument() {
  // The root name here must match the declared element for schema-valid output.
  return mdfe::xmlfw::NewBoundDocument<IXMLTConsMDFeNaoEnc>(u"consMDFeNaoEnc",
                                                            &mdfe::xmlfw::Create<TXMLTConsMDFeNaoEnc>);
}

std::shared_ptr<IXMLTConsMDFeNaoEnc> LoadConsMDFeNaoEncDocument(const std::u16string& fileName) {
  return mdfe::xmlfw::LoadBoundDocument<IXMLTConsMDFeNaoEnc>(fileName, u"consMDFeNaoEnc",
                                                             &mdfe::xmlfw::Create<TXMLTConsMDFeNaoEnc>);
}

}  // namespace consMDFeNaoEnc_v300
