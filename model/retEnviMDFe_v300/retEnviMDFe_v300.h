// Binding unit retEnviMDFe_v300: typed access to the response of the batch
// reception (schema 3.00, root retEnviMDFe in the MDF-e namespace): the status
// and the receipt of the batch.
#pragma once

#include <memory>
#include <string>

#include "model/retEnviMDFe_v300/retEnviMDFe_v300_declarations.h"
#include "model/xmlfw/binding.h"

namespace retEnviMDFe_v300 {

XMLFW_DECLARE_UNIT(RETENVI_V300_CLASSES, XMLFW_NONE, XMLFW_NONE)

// The root of a loaded file; "Interface not supported" when it is not retEnviMDFe in
// the MDF-e namespace, EDOMParseError when the file is missing or malformed.
std::shared_ptr<IXMLTRetEnviMDFe> LoadRetEnviMDFeDocument(const std::u16string& fileName);

}  // namespace retEnviMDFe_v300
