// Binding unit evPagtoOperMDFe_v300: typed access to the detail of the
// payment-of-operation event (schema 3.00, root evPagtoOperMDFe in the MDF-e
// namespace), written as a document of its own.
#pragma once

#include <memory>
#include <string>

#include "model/evPagtoOperMDFe_v300/evPagtoOperMDFe_v300_declarations.h"
#include "model/mdfeModalRodoviario_v300/mdfeModalRodoviario_v300.h"
#include "model/xmlfw/binding.h"

namespace evPagtoOperMDFe_v300 {

// The payment block is the road-modal unit's infPag subtree.
RODO_V300_PAYMENT_CLASSES(EVPAGTO_V300_FROM_RODO)
RODO_V300_PAYMENT_LISTS(EVPAGTO_V300_LIST_FROM_RODO)

XMLFW_DECLARE_UNIT(EVPAGTO_V300_CLASSES, XMLFW_NONE, XMLFW_NONE)

// A new document with its root evPagtoOperMDFe (carrying the namespace declaration).
std::shared_ptr<IXMLEvPagtoOperMDFe> NewEvPagtoOperMDFeDocument();
// The root of a loaded file; "Interface not supported" when it is not evPagtoOperMDFe in
// the MDF-e namespace, EDOMParseError when the file is missing or malformed.
std::shared_ptr<IXMLEvPagtoOperMDFe> LoadEvPagtoOperMDFeDocument(const std::u16string& fileName);

}  // namespace evPagtoOperMDFe_v300
