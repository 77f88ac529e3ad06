// Binding unit distMDFe_v300: typed access to the document-distribution
// request of schema 3.00 (root distMDFe in the MDF-e namespace).
#pragma once

#include <memory>
#include <string>

#include "model/distMDFe_v300/distMDFe_v300_declarations.h"
#include "model/xmlfw/binding.h"

namespace distMDFe_v300 {

XMLFW_DECLARE_UNIT(DIST_V300_CLASSES, XMLFW_NONE, XMLFW_NONE)

// A new document with its root distMDFe (carrying the namespace declaration).
std::shared_ptr<IXMLTDistDFe> NewDistMDFeDocument();
// The root of a loaded file; "Interface not supported" when it is not distMDFe in
// the MDF-e namespace, EDOMParseError when the file is missing or malformed.
std::shared_ptr<IXMLTDistDFe> LoadDistMDFeDocument(const std::u16string& fileName);

}  // namespace distMDFe_v300
