// Binding unit mdfeModalRodoviario_v300_older: the older generation of the
// road-modal binding of schema 3.00 (root rodo in the MDF-e namespace), the
// one the DAMDFE printer reads vehicle and driver data through.
#pragma once

#include <memory>
#include <string>

#include "model/mdfeModalRodoviario_v300_older/mdfeModalRodoviario_v300_older_declarations.h"
#include "model/xmlfw/binding.h"

namespace mdfeModalRodoviario_v300_older {

XMLFW_DECLARE_UNIT(RODO_V300_OLDER_CLASSES, RODO_V300_OLDER_LISTS, XMLFW_NONE)
XMLFW_CHECK_VARIANT(RODO_V300_CLASSES, RODO_V300_LISTS, RODO_V300_OLDER_CHANGES, RODO_V300_OLDER_CHANGED_)

// A new document with its root rodo (carrying the namespace declaration).
std::shared_ptr<IXMLRodo> NewRodoDocument();
// The root of a loaded file; "Interface not supported" when it is not rodo in
// the MDF-e namespace, EDOMParseError when the file is missing or malformed.
std::shared_ptr<IXMLRodo> LoadRodoDocument(const std::u16string& fileName);

}  // namespace mdfeModalRodoviario_v300_older
