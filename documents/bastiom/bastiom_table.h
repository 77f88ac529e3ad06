// The processed-document editor's field table: the steps of "1. Novo" that
// write the MDF-e part of an mdfeProc, and the one row "Abrir" reads back
// (the mdfeProc's versao).
#pragma once

#include "editor/template/field_table.h"
#include "model/procMDFe_v300/procMDFe_v300.h"

namespace mdfe::editor::bastiom {

using ProcTable = FieldTable<procMDFe_v300::IXMLMdfeProc>;

ProcTable BastiomTable(ProcTable::Routines routines);

}  // namespace mdfe::editor::bastiom
