// The DF-e query's two field tables: the request mdfeConsultaDFe, each cell
// checked before it is written, and the response retMDFeConsultaDFe with the
// versions of its processed MDF-e and of its first processed event.
#pragma once

#include "editor/template/field_table.h"
#include "model/mdfeConsultaDFe_v300/mdfeConsultaDFe_v300.h"
#include "model/retMDFeConsultaDFe_v300/retMDFeConsultaDFe_v300.h"

namespace mdfe::editor::lisprand {

using Request = mdfeConsultaDFe_v300::IXMLTMDFeConsultaDFe;
using Response = retMDFeConsultaDFe_v300::IXMLTRetMDFeConsultaDFe;

FieldTable<Request> RequestTable();
// The response unit has a Load routine only.
FieldTable<Response> ResponseTable(FieldTable<Response>::Routines routines = {
                                       {}, retMDFeConsultaDFe_v300::LoadRetMDFeConsultaDFeDocument});

}  // namespace mdfe::editor::lisprand
