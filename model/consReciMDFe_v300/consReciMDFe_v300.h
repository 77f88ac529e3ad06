// Binding unit consReciMDFe_v300: typed access to the receipt query of schema
// 3.00 (root consReciMDFe in the MDF-e namespace).
#pragma once

#include <memory>
#include <string>

#include "model/consReciMDFe_v300/consReciMDFe_v300_declarations.h"
#include "model/xmlfw/binding.h"

namespace consReciMDFe_v300 {

XMLFW_DECLARE_UNIT(CONSRECI_V300_CLASSES, XMLFW_NONE, XMLFW_NONE)

// A new document with its root consReciMDFe (carrying the namespace declaration).
std::shared_ptr<IXMLTConsReciMDFe> NewConsReciMDFeDocument();
// The root of a loaded file; "Interface not supported" when it is not consReciMDFe in
// the MDF-e namespace, EDOMParseError when the file is missing or malformed.
std::shared_ptr<IXMLTConsReciMDFe> LoadConsReciMDFeDocument(const std::u16string& fileName);

}  // namespace consReciMDFe_v300
