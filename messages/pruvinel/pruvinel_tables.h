// The service status query's two field tables: the request
// consStatServMDFe, each cell checked before it is written, and the
// response retConsStatServMDFe.
#pragma once

#include "editor/template/field_table.h"
#include "model/consStatServMDFe_v300/consStatServMDFe_v300.h"
#include "model/retConsStatServMDFe_v300/retConsStatServMDFe_v300.h"

namespace mdfe::editor::pruvinel {

using Request = consStatServMDFe_v300::IXMLTConsStatServ;
using Response = retConsStatServMDFe_v300::IXMLTRetConsStatServ;

FieldTable<Request> RequestTable();
// The response unit has a Load routine only.
FieldTable<Response> ResponseTable(FieldTable<Response>::Routines routines = {
                                       {}, retConsStatServMDFe_v300::LoadRetConsStatServMDFeDocument});

}  // namespace mdfe::editor::pruvinel
