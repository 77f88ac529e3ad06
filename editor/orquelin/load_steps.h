// "Abrir": part of a loaded MDF-e shown in the grids, as the document stores it.
#pragma once

#include "editor/orquelin/build_steps.h"

namespace mdfe::editor::orquelin {

// Fills the grid rows "Abrir" shows, in order, each with the text of its
// element or attribute (empty when the document lacks it). The repeated
// elements are read from their first item, and a list without items reads as
// empty, except infMunDescarga, whose first item must exist: without it the
// call raises after the rows before it are filled. Reading adds nothing to
// the document.
void ShowDocumentInGrids(const MDFeRoot& doc, EditorForm& form);

}  // namespace mdfe::editor::orquelin
