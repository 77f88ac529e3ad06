// Binding unit procMDFe_v300: typed access to the processed MDF-e (root
// mdfeProc in the MDF-e namespace): the MDF-e under MDFe, in its processed
// form, and the authorization protocol under protMDFe.
#pragma once

#include <memory>
#include <string>

#include "model/procMDFe_v300/procMDFe_v300_declarations.h"
#include "model/xmlfw/binding.h"

namespace procMDFe_v300 {

XMLFW_DECLARE_UNIT(PROCMDFE_V300_CLASSES, PROCMDFE_V300_LISTS, PROCMDFE_V300_STRING_LISTS)
XMLFW_CHECK_VARIANT(MDFE_V300_CLASSES, MDFE_V300_LISTS, PROCMDFE_V300_CHANGES, PROCMDFE_V300_CHANGED_)

// A new document with its root mdfeProc (carrying the namespace declaration).
std::shared_ptr<IXMLMdfeProc> NewMdfeProcDocument();
// The root of a loaded file; "Interface not supported" when it is not
// mdfeProc in the MDF-e namespace, EDOMParseError when the file is missing or
// malformed.
std::shared_ptr<IXMLMdfeProc> LoadMdfeProcDocument(const std::u16string& fileName);

}  // namespace procMDFe_v300
