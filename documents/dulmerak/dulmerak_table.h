// The road modal editor's field table: the 18 steps of "1. Novo" in the
// element order of the road-modal schema, and the rows "Abrir" reads back.
#pragma once

#include "editor/template/field_table.h"
#include "model/mdfeModalRodoviario_v300/mdfeModalRodoviario_v300.h"

namespace mdfe::editor::dulmerak {

using RodoTable = FieldTable<mdfeModalRodoviario_v300::IXMLRodo>;

RodoTable DulmerakTable(RodoTable::Routines routines);

}  // namespace mdfe::editor::dulmerak
