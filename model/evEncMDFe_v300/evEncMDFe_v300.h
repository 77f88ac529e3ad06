// Binding unit evEncMDFe_v300: typed access to the detail of the MDF-e
// closing event (schema 3.00, root evEncMDFe in the MDF-e namespace), written
// as a document of its own.
#pragma once

#include <memory>
#include <string>

#include "model/evEncMDFe_v300/evEncMDFe_v300_declarations.h"
#include "model/xmlfw/binding.h"

namespace evEncMDFe_v300 {

XMLFW_DECLARE_UNIT(EVENC_V300_CLASSES, XMLFW_NONE, XMLFW_NONE)

// A new document with its root evEncMDFe (carrying the namespace declaration).
std::shared_ptr<IXMLEvEncMDFe> NewEvEncMDFeDocument();
// The root of a loaded file; "Interface not supported" when it is not evEncMDFe in
// the MDF-e namespace, EDOMParseError when the file is missing or malformed.
std::shared_ptr<IXMLEvEncMDFe> LoadEvEncMDFeDocument(const std::u16string& fileName);

}  // namespace evEncMDFe_v300
