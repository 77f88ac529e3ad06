// The MDF-e status query's two field tables: the request consSitMDFe, each
// cell checked before it is written, and the response retConsSitMDFe with
// the versions of its protocol and of its first processed event.
#pragma once

#include <string>
#include <vector>

#include "editor/template/field_table.h"
#include "model/consSitMDFe_v300/consSitMDFe_v300.h"
#include "model/retConsSitMDFe_v300/retConsSitMDFe_v300.h"

namespace mdfe::editor::mubrecht {

using Request = consSitMDFe_v300::IXMLTConsSitMDFe;
using Response = retConsSitMDFe_v300::IXMLTRetConsSitMDFe;

FieldTable<Request> RequestTable();
// The response unit has a Load routine only.
FieldTable<Response> ResponseTable(FieldTable<Response>::Routines routines = {
                                       {}, retConsSitMDFe_v300::LoadRetConsSitMDFeDocument});

}  // namespace mdfe::editor::mubrecht
