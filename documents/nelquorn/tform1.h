// The rail modal editor's main window, without its toolkit: the grids of
// NelquornDefinition and "1. Novo" and "Abrir" over the ferrov document.
#pragma once

#include <memory>

#include "editor/template/single_document_form.h"
#include "model/mdfeModalFerroviario_v300/mdfeModalFerroviario_v300.h"

namespace mdfe::editor::nelquorn {

using FerrovTable = FieldTable<mdfeModalFerroviario_v300::IXMLFerrov>;

// The binding unit's document routines, which "1. Novo" and "Abrir" use.
FerrovTable::Routines FerrovRoutines();

class TForm1 : public SingleDocumentForm<mdfeModalFerroviario_v300::IXMLFerrov> {
public:
  explicit TForm1(FerrovTable::Routines routines = FerrovRoutines());
};

std::unique_ptr<EditorForm> MakeNelquornForm();

}  // namespace mdfe::editor::nelquorn
