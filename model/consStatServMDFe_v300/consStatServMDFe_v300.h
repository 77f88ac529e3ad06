// Binding unit consStatServMDFe_v300: typed access to the service status
// query of schema 3.00 (root consStatServMDFe in the MDF-e namespace).
#pragma once

#include <memory>
#include <string>

#include "model/consStatServMDFe_v300/consStatServMDFe_v300_declarations.h"
#include "model/xmlfw/binding.h"

namespace consStatServMDFe_v300 {

XMLFW_DECLARE_UNIT(CONSSTATSERV_V300_CLASSES, XMLFW_NONE, XMLFW_NONE)

// A new document with its root consStatServMDFe (carrying the namespace declaration).
std::shared_ptr<IXMLTConsStatServ> NewConsStatServMDFeDocument();
// The root of a loaded file; "Interface not supported" when it is not consStatServMDFe in
// the MDF-e namespace, EDOMParseError when the file is missing or malformed.
std::shared_ptr<IXMLTConsStatServ> LoadConsStatServMDFeDocument(const std::u16string& fileName);

}  // namespace consStatServMDFe_v300
