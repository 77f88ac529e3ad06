// Binding unit retConsSitMDFe_v300: typed access to the response of the
// MDF-e status query (schema 3.00, root retConsSitMDFe in the MDF-e
// namespace): the status, the version of the authorization protocol and the
// versions of the processed events.
#pragma once

#include <memory>
#include <string>

#include "model/retConsSitMDFe_v300/retConsSitMDFe_v300_declarations.h"
#include "model/retMDFeConsultaDFe_v300/retMDFeConsultaDFe_v300.h"
#include "model/xmlfw/binding.h"

namespace retConsSitMDFe_v300 {

// The processed events are the DF-e query response's classes.
XMLFW_REUSE_CLASS(retMDFeConsultaDFe_v300, ProcEventoMDFe)
XMLFW_REUSE_LIST(retMDFeConsultaDFe_v300, ProcEventoMDFe)

XMLFW_DECLARE_UNIT(RETCONSSIT_V300_CLASSES, XMLFW_NONE, XMLFW_NONE)

// The root of a loaded file; "Interface not supported" when it is not retConsSitMDFe in
// the MDF-e namespace, EDOMParseError when the file is missing or malformed.
std::shared_ptr<IXMLTRetConsSitMDFe> LoadRetConsSitMDFeDocument(const std::u16string& fileName);

}  // namespace retConsSitMDFe_v300
