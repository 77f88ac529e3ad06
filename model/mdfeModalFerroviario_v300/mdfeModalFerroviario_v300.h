// Binding unit mdfeModalFerroviario_v300: typed access to the rail modal part
// of an MDF-e (schema 3.00, root ferrov in the MDF-e namespace), the content
// of infModal when the modal is rail.
#pragma once

#include <memory>
#include <string>

#include "model/mdfeModalFerroviario_v300/mdfeModalFerroviario_v300_declarations.h"
#include "model/xmlfw/binding.h"

namespace mdfeModalFerroviario_v300 {

XMLFW_DECLARE_UNIT(FERROV_V300_CLASSES, FERROV_V300_LISTS, XMLFW_NONE)

// A new document with its root ferrov (carrying the namespace declaration).
std::shared_ptr<IXMLFerrov> NewFerrovDocument();
// The root of a loaded file; "Interface not supported" when it is not ferrov
// in the MDF-e namespace, EDOMParseError when the file is missing or malformed.
std::shared_ptr<IXMLFerrov> LoadFerrovDocument(const std::u16string& fileName);

}  // namespace mdfeModalFerroviario_v300
