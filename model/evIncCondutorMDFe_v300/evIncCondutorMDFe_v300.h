// Binding unit evIncCondutorMDFe_v300: typed access to the detail of the
// event that includes a driver in an MDF-e (schema 3.00, root
// evIncCondutorMDFe in the MDF-e namespace), written as a document of its own.
#pragma once

#include <memory>
#include <string>

#include "model/evIncCondutorMDFe_v300/evIncCondutorMDFe_v300_declarations.h"
#include "model/mdfeModalRodoviario_v300/mdfeModalRodoviario_v300.h"
#include "model/xmlfw/binding.h"

namespace evIncCondutorMDFe_v300 {

// The driver is the road-modal unit's condutor.
XMLFW_REUSE_CLASS(mdfeModalRodoviario_v300, Condutor)

XMLFW_DECLARE_UNIT(EVINCCONDUTOR_V300_CLASSES, XMLFW_NONE, XMLFW_NONE)

// A new document with its root evIncCondutorMDFe (carrying the namespace declaration).
std::shared_ptr<IXMLEvIncCondutorMDFe> NewEvIncCondutorMDFeDocument();
// The root of a loaded file; "Interface not supported" when it is not evIncCondutorMDFe in
// the MDF-e namespace, EDOMParseError when the file is missing or malformed.
std::shared_ptr<IXMLEvIncCondutorMDFe> LoadEvIncCondutorMDFeDocument(const std::u16string& fileName);

}  // namespace evIncCondutorMDFe_v300
