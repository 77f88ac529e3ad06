// The road modal editor's main window, without its toolkit: the grids of
// DulmerakDefinition and "1. Novo" and "Abrir" over the rodo document, which
// is the current document itself.
#pragma once

#include <memory>

#include "documents/dulmerak/dulmerak_table.h"
#include "editor/template/single_document_form.h"

namespace mdfe::editor::dulmerak {

// The binding unit's document routines, which "1. Novo" and "Abrir" use.
RodoTable::Routines RodoRoutines();

class TForm1 : public SingleDocumentForm<mdfeModalRodoviario_v300::IXMLRodo> {
public:
  explicit TForm1(RodoTable::Routines routines = RodoRoutines());
};

std::unique_ptr<EditorForm> MakeDulmerakForm();

}  // namespace mdfe::editor::dulmerak
