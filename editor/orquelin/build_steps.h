// "1. Novo": the MDF-e built from the grids, step by step in schema order.
#pragma once

#include <functional>
#include <memory>

#include "editor/template/editor_form.h"
#include "model/mdfe_v300/mdfe_v300.h"

namespace mdfe::editor::orquelin {

using MDFeRoot = std::shared_ptr<mdfe_v300::IXMLTMDFe>;

// A new document built from the grids of `form`. Every cell passes the cell
// check before it is written and keeps its checked value; the date-time cells
// are converted instead. `buildRoadModal` runs at its place among the steps
// (after infModal); the last step writes the QR-code URL into the cell
// qrCodMDFe and into infMDFeSupl. Raises at the first failing step.
MDFeRoot BuildMDFeFromGrids(EditorForm& form, const std::function<void()>& buildRoadModal);

// "2016-04-12T18:00:00-03:00" for the cell "12/04/2016 18:00:00" (or for the
// stored form of the same moment); raises sv::EConvertError for text that is
// no date and time.
std::u16string StoredDateTime(const std::u16string& cell);

}  // namespace mdfe::editor::orquelin
