// Binding unit consMDFeNaoEnc_v300: typed access to the query of an issuer's
// MDF-e documents that are not yet closed (schema 3.00, root consMDFeNaoEnc in
// the MDF-e namespace).
#pragma once

#include <memory>
#include <string>

#include "model/consMDFeNaoEnc_v300/consMDFeNaoEnc_v300_declarations.h"
#include "model/xmlfw/binding.h"

namespace consMDFeNaoEnc_v300 {

XMLFW_DECLARE_UNIT(CONSNAOENC_V300_CLASSES, XMLFW_NONE, XMLFW_NONE)

// A new document with its root consMDFeNaoEnc (carrying the namespace declaration).
std::shared_ptr<IXMLTConsMDFeNaoEnc> NewConsMDFeNaoEncDocument();
// The root of a loaded file; "Interface not supported" when it is not consMDFeNaoEnc in
// the MDF-e namespace, EDOMParseError when the file is missing or malformed.
std::shared_ptr<IXMLTConsMDFeNaoEnc> LoadConsMDFeNaoEncDocument(const std::u16string& fileName);

}  // namespace consMDFeNaoEnc_v300
