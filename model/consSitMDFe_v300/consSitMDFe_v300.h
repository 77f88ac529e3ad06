// Binding unit consSitMDFe_v300: typed access to the status query of one
// MDF-e (schema 3.00, root consSitMDFe in the MDF-e namespace).
#pragma once

#include <memory>
#include <string>

#include "model/consSitMDFe_v300/consSitMDFe_v300_declarations.h"
#include "model/xmlfw/binding.h"

namespace consSitMDFe_v300 {

XMLFW_DECLARE_UNIT(CONSSIT_V300_CLASSES, XMLFW_NONE, XMLFW_NONE)

// A new document with its root consSitMDFe (carrying the namespace declaration).
std::shared_ptr<IXMLTConsSitMDFe> NewConsSitMDFeDocument();
// The root of a loaded file; "Interface not supported" when it is not consSitMDFe in
// the MDF-e namespace, EDOMParseError when the file is missing or malformed.
std::shared_ptr<IXMLTConsSitMDFe> LoadConsSitMDFeDocument(const std::u16string& fileName);

}  // namespace consSitMDFe_v300
