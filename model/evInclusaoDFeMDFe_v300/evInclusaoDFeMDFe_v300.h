// Binding unit evInclusaoDFeMDFe_v300: typed access to the detail of the
// event that includes a DF-e in an MDF-e (schema 3.00, root evIncDFeMDFe in
// the MDF-e namespace), written as a document of its own.
#pragma once

#include <memory>
#include <string>

#include "model/evInclusaoDFeMDFe_v300/evInclusaoDFeMDFe_v300_declarations.h"
#include "model/xmlfw/binding.h"

namespace evInclusaoDFeMDFe_v300 {

XMLFW_DECLARE_UNIT(EVINCDFE_V300_CLASSES, EVINCDFE_V300_LISTS, XMLFW_NONE)

// A new document with its root evIncDFeMDFe (carrying the namespace declaration).
std::shared_ptr<IXMLEvIncDFeMDFe> NewEvIncDFeMDFeDocument();
// The root of a loaded file; "Interface not supported" when it is not evIncDFeMDFe in
// the MDF-e namespace, EDOMParseError when the file is missing or malformed.
std::shared_ptr<IXMLEvIncDFeMDFe> LoadEvIncDFeMDFeDocument(const std::u16string& fileName);

}  // namespace evInclusaoDFeMDFe_v300
