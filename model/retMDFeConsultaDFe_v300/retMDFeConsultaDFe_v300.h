// Binding unit retMDFeConsultaDFe_v300: typed access to the response of the
// DF-e query (schema 3.00, root retMDFeConsultaDFe in the MDF-e namespace): the
// status and the versions of the processed MDF-e and of its processed events.
#pragma once

#include <memory>
#include <string>

#include "model/retMDFeConsultaDFe_v300/retMDFeConsultaDFe_v300_declarations.h"
#include "model/xmlfw/binding.h"

namespace retMDFeConsultaDFe_v300 {

XMLFW_DECLARE_UNIT(RETCONSULTADFE_V300_CLASSES, RETCONSULTADFE_V300_LISTS, XMLFW_NONE)

// The root of a loaded file; "Interface not supported" when it is not retMDFeConsultaDFe in
// the MDF-e namespace, EDOMParseError when the file is missing or malformed.
std::shared_ptr<IXMLTRetMDFeConsultaDFe> LoadRetMDFeConsultaDFeDocument(const std::u16string& fileName);

}  // namespace retMDFeConsultaDFe_v300
