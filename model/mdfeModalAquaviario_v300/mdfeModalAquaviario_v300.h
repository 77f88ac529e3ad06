// Binding unit mdfeModalAquaviario_v300: typed access to the waterway modal
// part of an MDF-e (schema 3.00, root aquav in the MDF-e namespace), the
// content of infModal when the modal is waterway.
#pragma once

#include <memory>
#include <string>

#include "model/mdfeModalAquaviario_v300/mdfeModalAquaviario_v300_declarations.h"
#include "model/xmlfw/binding.h"

namespace mdfeModalAquaviario_v300 {

XMLFW_DECLARE_UNIT(AQUAV_V300_CLASSES, AQUAV_V300_LISTS, XMLFW_NONE)

// A new document with its root aquav (carrying the namespace declaration).
std::shared_ptr<IXMLAquav> NewAquavDocument();
// The root of a loaded file; "Interface not supported" when it is not aquav in
// the MDF-e namespace, EDOMParseError when the file is missing or malformed.
std::shared_ptr<IXMLAquav> LoadAquavDocument(const std::u16string& fileName);

}  // namespace mdfeModalAquaviario_v300
