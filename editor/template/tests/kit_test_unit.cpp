/*
 * Expands the kit_test binding unit from the class and list tables in its header, and gives four
 * factories that create or load an order or envelope document, each passing its root element name
 * and its class's creator to the xmlfw helpers.
 */
#include "editor/template/tests/kit_test_unit.h"

namespace kit_test {

XMLFW_DEFINE_UNIT(KIT_TEST_CLASSES, KIT_TEST_LISTS, XMLFW_NONE)

std::shared_ptr<IXMLPedido> NewPedidoDocument() {
  return mdfe::xmlfw::NewBoundDocument<IXMLPedido>(u"pedido", &mdfe::xmlfw::Create<TXMLPedido>);
}

std::shared_ptr<IXMLPedido> LoadPedidoDocument(const std::u16string& fileName) {
  return mdfe::xmlfw::LoadBoundDocument<IXMLPedido>(fileName, u"pedido", &mdfe::xmlfw::Create<TXMLPedido>);
}

std::shared_ptr<IXMLEnvelope> NewEnvelopeDocument() {
  return mdfe::xmlfw::NewBoundDocument<IXMLEnvelope>(u"envelope", &mdfe::xmlfw::Create<TXMLEnvelope>);
}

std::shared_ptr<IXMLEnvelope> LoadEnvelopeDocument(const std::u16string& fileName) {
  return mdfe::xmlfw::LoadBoundDocument<IXMLEnvelope>(fileName, u"envelope", &mdfe::xmlfw::Create<TXMLEnvelope>);
}

}  // namespace kit_test
