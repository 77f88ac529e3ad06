// Binding unit retDistMDFe_v300: typed access to the document-distribution
// response (schema 3.00, root retDistMDFe in the MDF-e namespace): the status,
// the last NSU, the compressed batch as its text and the attributes of each
// distributed document.
#pragma once

#include <memory>
#include <string>

#include "model/retDistMDFe_v300/retDistMDFe_v300_declarations.h"
#include "model/xmlfw/binding.h"

namespace retDistMDFe_v300 {

XMLFW_DECLARE_UNIT(RETDIST_V300_CLASSES, XMLFW_NONE, XMLFW_NONE)

// The root of a loaded file; "Interface not supported" when it is not retDistMDFe in
// the MDF-e namespace, EDOMParseError when the file is missing or malformed.
std::shared_ptr<IXMLTRetDistDFe> LoadRetDistMDFeDocument(const std::u16string& fileName);

}  // namespace retDistMDFe_v300
