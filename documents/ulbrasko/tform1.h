// The air modal editor's main window, without its toolkit: the grid of
// UlbraskoDefinition and "1. Novo" and "Abrir" over the aereo document.
#pragma once

#include <memory>

#include "editor/template/single_document_form.h"
#include "model/mdfeModalAereo_v300/mdfeModalAereo_v300.h"

namespace mdfe::editor::ulbrasko {

using AereoTable = FieldTable<mdfeModalAereo_v300::IXMLAereo>;

// The binding unit's document routines, which "1. Novo" and "Abrir" use.
AereoTable::Routines AereoRoutines();

class TForm1 : public SingleDocumentForm<mdfeModalAereo_v300::IXMLAereo> {
public:
  explicit TForm1(AereoTable::Routines routines = AereoRoutines());
};

std::unique_ptr<EditorForm> MakeUlbraskoForm();

}  // namespace mdfe::editor::ulbrasko
