// Binding unit retConsMDFeNaoEnc_v300: typed access to the response of the
// query of MDF-e documents not yet closed (schema 3.00, root retConsMDFeNaoEnc
// in the MDF-e namespace): the status and the key and protocol of each MDF-e
// listed.
#pragma once

#include <memory>
#include <string>

#include "model/retConsMDFeNaoEnc_v300/retConsMDFeNaoEnc_v300_declarations.h"
#include "model/xmlfw/binding.h"

namespace retConsMDFeNaoEnc_v300 {

XMLFW_DECLARE_UNIT(RETCONSNAOENC_V300_CLASSES, RETCONSNAOENC_V300_LISTS, XMLFW_NONE)

// The root of a loaded file; "Interface not supported" when it is not retConsMDFeNaoEnc in
// the MDF-e namespace, EDOMParseError when the file is missing or malformed.
std::shared_ptr<IXMLTRetConsMDFeNaoEnc> LoadRetConsMDFeNaoEncDocument(const std::u16string& fileName);

}  // namespace retConsMDFeNaoEnc_v300
