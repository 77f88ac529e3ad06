// Binding unit retConsReciMDFe_v300: typed access to the response of the
// receipt query (schema 3.00, root retConsReciMDFe in the MDF-e namespace):
// the status and the authorization protocol protMDFe of the MDF-e.
#pragma once

#include <memory>
#include <string>

#include "model/procMDFe_v300/procMDFe_v300.h"
#include "model/retConsReciMDFe_v300/retConsReciMDFe_v300_declarations.h"
#include "model/xmlfw/binding.h"

namespace retConsReciMDFe_v300 {

// The authorization protocol is the processed-document unit's, with the
// signature classes under it.
PROCMDFE_V300_PROTOCOL_CLASSES(RETCONSRECI_V300_FROM_PROC)
MDFE_V300_SIGNATURE_CLASSES(RETCONSRECI_V300_FROM_PROC)

XMLFW_DECLARE_UNIT(RETCONSRECI_V300_CLASSES, XMLFW_NONE, XMLFW_NONE)

// The root of a loaded file; "Interface not supported" when it is not retConsReciMDFe in
// the MDF-e namespace, EDOMParseError when the file is missing or malformed.
std::shared_ptr<IXMLTRetConsReciMDFe> LoadRetConsReciMDFeDocument(const std::u16string& fileName);

}  // namespace retConsReciMDFe_v300
