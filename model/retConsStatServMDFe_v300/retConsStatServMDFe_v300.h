// Binding unit retConsStatServMDFe_v300: typed access to the response of the
// service status query (schema 3.00, root retConsStatServMDFe in the MDF-e
// namespace).
#pragma once

#include <memory>
#include <string>

#include "model/retConsStatServMDFe_v300/retConsStatServMDFe_v300_declarations.h"
#include "model/xmlfw/binding.h"

namespace retConsStatServMDFe_v300 {

XMLFW_DECLARE_UNIT(RETCONSSTATSERV_V300_CLASSES, XMLFW_NONE, XMLFW_NONE)

// The root of a loaded file; "Interface not supported" when it is not retConsStatServMDFe in
// the MDF-e namespace, EDOMParseError when the file is missing or malformed.
std::shared_ptr<IXMLTRetConsStatServ> LoadRetConsStatServMDFeDocument(const std::u16string& fileName);

}  // namespace retConsStatServMDFe_v300
