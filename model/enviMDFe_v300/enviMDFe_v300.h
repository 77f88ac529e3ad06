// Binding unit enviMDFe_v300: typed access to the batch message of schema
// 3.00 (root enviMDFe in the MDF-e namespace): its version, the batch number
// and the first MDF-e of the batch, bound as the batch carries it.
#pragma once

#include <memory>
#include <string>

#include "model/enviMDFe_v300/enviMDFe_v300_declarations.h"
#include "model/xmlfw/binding.h"

namespace enviMDFe_v300 {

XMLFW_DECLARE_UNIT(ENVI_V300_CLASSES, ENVI_V300_LISTS, ENVI_V300_STRING_LISTS)
XMLFW_CHECK_VARIANT(MDFE_V300_CLASSES, MDFE_V300_LISTS, ENVI_V300_CHANGES, ENVI_V300_CHANGED_)

// The root of a loaded file; "Interface not supported" when it is not enviMDFe in
// the MDF-e namespace, EDOMParseError when the file is missing or malformed.
std::shared_ptr<IXMLTEnviMDFe> LoadEnviMDFeDocument(const std::u16string& fileName);

}  // namespace enviMDFe_v300
