// Binding unit eventoMDFe_v300: typed access to the event message of schema
// 3.00 (root eventoMDFe in the MDF-e namespace): the event's identification
// infEvento with its detail container detEvento, and the signature.
#pragma once

#include <memory>
#include <string>

#include "model/eventoMDFe_v300/eventoMDFe_v300_declarations.h"
#include "model/mdfe_v300/mdfe_v300.h"
#include "model/xmlfw/binding.h"

namespace eventoMDFe_v300 {

// The signature classes are the MDF-e unit's.
MDFE_V300_SIGNATURE_CLASSES(EVENTO_V300_FROM_MDFE)

XMLFW_DECLARE_UNIT(EVENTO_V300_CLASSES, XMLFW_NONE, XMLFW_NONE)

// A new document with its root eventoMDFe (carrying the namespace declaration).
std::shared_ptr<IXMLTEvento> NewEventoMDFeDocument();
// The root of a loaded file; "Interface not supported" when it is not eventoMDFe in
// the MDF-e namespace, EDOMParseError when the file is missing or malformed.
std::shared_ptr<IXMLTEvento> LoadEventoMDFeDocument(const std::u16string& fileName);

}  // namespace eventoMDFe_v300
