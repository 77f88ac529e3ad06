// The processed-document editor's main window, without its toolkit: the
// grids of BastiomDefinition and "1. Novo" and "Abrir" over the mdfeProc
// document.
#pragma once

#include <memory>

#include "documents/bastiom/bastiom_table.h"
#include "editor/template/document_form.h"

namespace mdfe::editor::bastiom {

// The binding unit's document routines, which "1. Novo" and "Abrir" use.
ProcTable::Routines MdfeProcRoutines();

class TForm1 : public DocumentForm<procMDFe_v300::IXMLMdfeProc> {
public:
  explicit TForm1(ProcTable::Routines routines = MdfeProcRoutines());

  // "1. Novo": a new mdfeProc whose MDF-e comes from the grids, each value as typed.
  void Button10Click() { NewFromGrids(table_); }
  // "Abrir": an mdfeProc file becomes the current document; only its versao
  // goes into the grids.
  void Button12Click() { OpenIntoGrids(table_); }

  const ProcTable& Table() const { return table_; }

private:
  ProcTable table_;
};

std::unique_ptr<EditorForm> MakeBastiomForm();

}  // namespace mdfe::editor::bastiom
