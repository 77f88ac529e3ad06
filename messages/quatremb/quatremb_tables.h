// The not-closed MDF-e query's two field tables: the request
// consMDFeNaoEnc, each cell checked before it is written, and the response
// retConsMDFeNaoEnc with the key and protocol of its first listed MDF-e.
#pragma once

#include "editor/template/field_table.h"
#include "model/consMDFeNaoEnc_v300/consMDFeNaoEnc_v300.h"
#include "model/retConsMDFeNaoEnc_v300/retConsMDFeNaoEnc_v300.h"

namespace mdfe::editor::quatremb {

using Request = consMDFeNaoEnc_v300::IXMLTConsMDFeNaoEnc;
using Response = retConsMDFeNaoEnc_v300::IXMLTRetConsMDFeNaoEnc;

FieldTable<Request> RequestTable();
// The response unit has a Load routine only.
FieldTable<Response> ResponseTable(FieldTable<Response>::Routines routines = {
                                       {}, retConsMDFeNaoEnc_v300::LoadRetConsMDFeNaoEncDocument});

}  // namespace mdfe::editor::quatremb
