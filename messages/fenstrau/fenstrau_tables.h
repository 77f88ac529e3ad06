// The receipt query's two field tables: the request consReciMDFe, built from
// its grid as the cells stand, and the response retConsReciMDFe with its
// authorization protocol, read into the response page.
#pragma once

#include "editor/template/field_table.h"
#include "messages/fenstrau/receipt_reply.h"
#include "model/consReciMDFe_v300/consReciMDFe_v300.h"
#include "model/retConsReciMDFe_v300/retConsReciMDFe_v300.h"

namespace mdfe::editor::fenstrau {

using Request = consReciMDFe_v300::IXMLTConsReciMDFe;
using Response = retConsReciMDFe_v300::IXMLTRetConsReciMDFe;

FieldTable<Request> RequestTable();
// The response unit has no New routine; the program's table reads the
// bare response and the transmission library's wrapped one.
FieldTable<Response> ResponseTable(FieldTable<Response>::Routines routines = {{}, LoadRetConsReciMDFeReply});

}  // namespace mdfe::editor::fenstrau
