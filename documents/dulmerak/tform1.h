// The road modal editor's main window, without its toolkit: the grids of
// DulmerakDefinition and "1. Novo" and "Abrir" over the rodo document, which
// is the current document itself.
#pragma once

#include <memory>

#include "documents/dulmerak/dulmerak_table.h"
#include "editor/template/document_form.h"

namespace mdfe::editor::dulmerak {

// The binding unit's document routines, which "1. Novo" and "Abrir" use.
RodoTable::Routines RodoRoutines();

class TForm1 : public DocumentForm<mdfeModalRodoviario_v300::IXMLRodo> {
public:
  explicit TForm1(RodoTable::Routines routines = RodoRoutines());

  // "1. Novo": a new rodo from the grids, one item in each list, each value as typed.
  void Button10Click() { NewFromGrids(table_); }
  // "Abrir": a rodo file into the grids, the first item of each list.
  void Button12Click() { OpenIntoGrids(table_); }

  const RodoTable& Table() const { return table_; }

private:
  RodoTable table_;
};

std::unique_ptr<EditorForm> MakeDulmerakForm();

}  // namespace mdfe::editor::dulmerak
