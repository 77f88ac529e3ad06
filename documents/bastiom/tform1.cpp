/*
 * Supplies the mdfeProc binding's new and load routines and builds the editor's form from the
 * Bastiom definition and field table.
 */
#include "documents/bastiom/tform1.h"

#include <utility>

#include "documents/bastiom/bastiom_definition.h"

namespace mdfe::editor::bastiom {

ProcTable::Routines MdfeProcRoutines() { return {procMDFe_v300::NewMdfeProcDocument, procMDFe_v300::LoadMdfeProcDocument}; }

TForm1::TForm1(ProcTable::Routines routines)
    : SingleDocumentForm(BastiomDefinition(), BastiomTable(std::move(routines))) {}

}  // namespace mdfe::editor::bastiom
