// The distribution query's two field tables: the request distMDFe, each
// cell checked before it is written, and the response retDistMDFe with the
// attributes of its first distributed document.
#pragma once

#include "editor/template/field_table.h"
#include "model/distMDFe_v300/distMDFe_v300.h"
#include "model/retDistMDFe_v300/retDistMDFe_v300.h"

namespace mdfe::editor::korvalem {

using Request = distMDFe_v300::IXMLTDistDFe;
using Response = retDistMDFe_v300::IXMLTRetDistDFe;

FieldTable<Request> RequestTable();
// The response unit has a Load routine only.
FieldTable<Response> ResponseTable(FieldTable<Response>::Routines routines = {
                                       {}, retDistMDFe_v300::LoadRetDistMDFeDocument});

}  // namespace mdfe::editor::korvalem
