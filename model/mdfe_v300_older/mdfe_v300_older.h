// Binding unit mdfe_v300_older: the older generation of the MDF-e binding of
// schema 3.00 (root MDFe in the MDF-e namespace), the one the DAMDFE printer
// reads documents through. Its classes are those of mdfe_v300 less the
// elements that generation did not have.
#pragma once

#include <memory>
#include <string>

#include "model/mdfe_v300_older/mdfe_v300_older_declarations.h"
#include "model/xmlfw/binding.h"

namespace mdfe_v300_older {

XMLFW_DECLARE_UNIT(MDFE_V300_OLDER_CLASSES, MDFE_V300_OLDER_LISTS, MDFE_V300_OLDER_STRING_LISTS)
XMLFW_CHECK_VARIANT(MDFE_V300_CLASSES, MDFE_V300_LISTS, MDFE_V300_OLDER_CHANGES, MDFE_V300_OLDER_CHANGED_)

// A new document with its root MDFe (carrying the namespace declaration).
std::shared_ptr<IXMLTMDFe> NewMDFeDocument();
// The root of a loaded file; "Interface not supported" when it is not MDFe in
// the MDF-e namespace, EDOMParseError when the file is missing or malformed.
std::shared_ptr<IXMLTMDFe> LoadMDFeDocument(const std::u16string& fileName);

}  // namespace mdfe_v300_older
