// The waterway modal editor's main window, without its toolkit: the grids of
// JastrovuDefinition and "1. Novo" and "Abrir" over the aquav document.
#pragma once

#include <memory>

#include "editor/template/document_form.h"
#include "model/mdfeModalAquaviario_v300/mdfeModalAquaviario_v300.h"

namespace mdfe::editor::jastrovu {

using AquavTable = FieldTable<mdfeModalAquaviario_v300::IXMLAquav>;

// The binding unit's document routines, which "1. Novo" and "Abrir" use.
AquavTable::Routines AquavRoutines();

class TForm1 : public DocumentForm<mdfeModalAquaviario_v300::IXMLAquav> {
public:
  explicit TForm1(AquavTable::Routines routines = AquavRoutines());

  // "1. Novo": a new aquav from the grids, one item in each list, each value as typed.
  void Button10Click() { NewFromGrids(table_); }
  // "Abrir": an aquav file into the grids, the first item of each list on its tab.
  void Button12Click() { OpenIntoGrids(table_); }

  const AquavTable& Table() const { return table_; }

private:
  AquavTable table_;
};

std::unique_ptr<EditorForm> MakeJastrovuForm();

}  // namespace mdfe::editor::jastrovu
