// The processed-document editor's main window, without its toolkit: the
// grids of BastiomDefinition and "1. Novo" and "Abrir" over the mdfeProc
// document.
#pragma once

#include <memory>

#include "documents/bastiom/bastiom_table.h"
#include "editor/template/single_document_form.h"

namespace mdfe::editor::bastiom {

// The binding unit's document routines, which "1. Novo" and "Abrir" use.
ProcTable::Routines MdfeProcRoutines();

class TForm1 : public SingleDocumentForm<procMDFe_v300::IXMLMdfeProc> {
public:
  explicit TForm1(ProcTable::Routines routines = MdfeProcRoutines());
};

std::unique_ptr<EditorForm> MakeBastiomForm();

}  // namespace mdfe::editor::bastiom
