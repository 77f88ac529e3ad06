// Binding unit mdfeConsultaDFe_v300: typed access to the query of the
// documents and events recorded for one MDF-e access key (schema 3.00, root
// mdfeConsultaDFe in the MDF-e namespace).
#pragma once

#include <memory>
#include <string>

#include "model/mdfeConsultaDFe_v300/mdfeConsultaDFe_v300_declarations.h"
#include "model/xmlfw/binding.h"

namespace mdfeConsultaDFe_v300 {

XMLFW_DECLARE_UNIT(CONSULTADFE_V300_CLASSES, XMLFW_NONE, XMLFW_NONE)

// A new document with its root mdfeConsultaDFe (carrying the namespace declaration).
std::shared_ptr<IXMLTMDFeConsultaDFe> NewMdfeConsultaDFeDocument();
// The root of a loaded file; "Interface not supported" when it is not mdfeConsultaDFe in
// the MDF-e namespace, EDOMParseError when the file is missing or malformed.
std::shared_ptr<IXMLTMDFeConsultaDFe> LoadMdfeConsultaDFeDocument(const std::u16string& fileName);

}  // namespace mdfeConsultaDFe_v300
