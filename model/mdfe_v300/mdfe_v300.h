// Binding unit mdfe_v300: typed access to the MDF-e document of schema 3.00
// (root MDFe in the MDF-e namespace), with one class and one interface per
// element type, the list classes of its repeated elements and the string list
// of nAver.
#pragma once

#include <memory>
#include <string>

#include "model/mdfe_v300/mdfe_v300_declarations.h"
#include "model/xmlfw/binding.h"

namespace mdfe_v300 {

XMLFW_DECLARE_UNIT(MDFE_V300_CLASSES, MDFE_V300_LISTS, MDFE_V300_STRING_LISTS)

// A new document with its root MDFe (carrying the namespace declaration).
std::shared_ptr<IXMLTMDFe> NewMDFeDocument();
// The root of a loaded file; "Interface not supported" when it is not MDFe in
// the MDF-e namespace, EDOMParseError when the file is missing or malformed.
std::shared_ptr<IXMLTMDFe> LoadMDFeDocument(const std::u16string& fileName);

}  // namespace mdfe_v300
