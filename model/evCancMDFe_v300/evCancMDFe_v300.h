// Binding unit evCancMDFe_v300: typed access to the detail of the MDF-e
// cancellation event (schema 3.00, root evCancMDFe in the MDF-e namespace),
// written as a document of its own.
#pragma once

#include <memory>
#include <string>

#include "model/evCancMDFe_v300/evCancMDFe_v300_declarations.h"
#include "model/xmlfw/binding.h"

namespace evCancMDFe_v300 {

XMLFW_DECLARE_UNIT(EVCANC_V300_CLASSES, XMLFW_NONE, XMLFW_NONE)

// A new document with its root evCancMDFe (carrying the namespace declaration).
std::shared_ptr<IXMLEvCancMDFe> NewEvCancMDFeDocument();
// The root of a loaded file; "Interface not supported" when it is not evCancMDFe in
// the MDF-e namespace, EDOMParseError when the file is missing or malformed.
std::shared_ptr<IXMLEvCancMDFe> LoadEvCancMDFeDocument(const std::u16string& fileName);

}  // namespace evCancMDFe_v300
