// The MDF-e editor's field table: the 148 steps of "1. Novo" over the grids
// of OrquelinDefinition, 68 of which "Abrir" reads back.
#pragma once

#include <functional>
#include <memory>

#include "editor/template/field_table.h"
#include "model/mdfe_v300/mdfe_v300.h"

namespace mdfe::editor::orquelin {

using MDFeRoot = std::shared_ptr<mdfe_v300::IXMLTMDFe>;

// The table over the grids of `form`. `buildRoadModal` is the step that
// writes the sample road-modal file (after infModal); the last step puts the
// QR-code URL into the cell qrCodMDFe and into infMDFeSupl.
FieldTable<mdfe_v300::IXMLTMDFe> OrquelinTable(EditorForm& form, std::function<void()> buildRoadModal);

}  // namespace mdfe::editor::orquelin
