// Binding unit mdfeModalAereo_v300: typed access to the air modal part of an
// MDF-e (schema 3.00, root aereo in the MDF-e namespace), the content of
// infModal when the modal is air.
#pragma once

#include <memory>
#include <string>

#include "model/mdfeModalAereo_v300/mdfeModalAereo_v300_declarations.h"
#include "model/xmlfw/binding.h"

namespace mdfeModalAereo_v300 {

XMLFW_DECLARE_UNIT(AEREO_V300_CLASSES, XMLFW_NONE, XMLFW_NONE)

// A new document with its root aereo (carrying the namespace declaration).
std::shared_ptr<IXMLAereo> NewAereoDocument();
// The root of a loaded file; "Interface not supported" when it is not aereo in
// the MDF-e namespace, EDOMParseError when the file is missing or malformed.
std::shared_ptr<IXMLAereo> LoadAereoDocument(const std::u16string& fileName);

}  // namespace mdfeModalAereo_v300
