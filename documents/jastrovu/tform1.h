// The waterway modal editor's main window, without its toolkit: the grids of
// JastrovuDefinition and "1. Novo" and "Abrir" over the aquav document.
#pragma once

#include <memory>

#include "editor/template/single_document_form.h"
#include "model/mdfeModalAquaviario_v300/mdfeModalAquaviario_v300.h"

namespace mdfe::editor::jastrovu {

using AquavTable = FieldTable<mdfeModalAquaviario_v300::IXMLAquav>;

// The binding unit's document routines, which "1. Novo" and "Abrir" use.
AquavTable::Routines AquavRoutines();

class TForm1 : public SingleDocumentForm<mdfeModalAquaviario_v300::IXMLAquav> {
public:
  explicit TForm1(AquavTable::Routines routines = AquavRoutines());
};

std::unique_ptr<EditorForm> MakeJastrovuForm();

}  // namespace mdfe::editor::jastrovu
