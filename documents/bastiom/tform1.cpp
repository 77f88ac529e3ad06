#include "documents/bastiom/tform1.h"

#include <utility>

#include "documents/bastiom/bastiom_definition.h"

namespace mdfe::editor::bastiom {

ProcTable::Routines MdfeProcRoutines() { return {procMDFe_v300::NewMdfeProcDocument, procMDFe_v300::LoadMdfeProcDocument}; }

TForm1::TForm1(ProcTable::Routines routines)
    : DocumentForm(BastiomDefinition()), table_(BastiomTable(std::move(routines))) {
  RegisterHandler("Button10Click", [this] { Button10Click(); });
  RegisterHandler("Button12Click", [this] { Button12Click(); });
}

}  // namespace mdfe::editor::bastiom
