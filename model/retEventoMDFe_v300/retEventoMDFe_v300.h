// Binding unit retEventoMDFe_v300: typed access to the response of the event
// reception (schema 3.00, root retEventoMDFe in the MDF-e namespace): its
// version and the fields of its infEvento.
#pragma once

#include <memory>
#include <string>

#include "model/retEventoMDFe_v300/retEventoMDFe_v300_declarations.h"
#include "model/xmlfw/binding.h"

namespace retEventoMDFe_v300 {

XMLFW_DECLARE_UNIT(RETEVENTO_V300_CLASSES, XMLFW_NONE, XMLFW_NONE)

// The root of a loaded file; "Interface not supported" when it is not retEventoMDFe in
// the MDF-e namespace, EDOMParseError when the file is missing or malformed.
std::shared_ptr<IXMLTRetEvento> LoadRetEventoMDFeDocument(const std::u16string& fileName);

}  // namespace retEventoMDFe_v300
