// Tolventa's main window, without its toolkit: "1. Novo" and "Abrir" of an
// evCancMDFe document over the program's field table.
#pragma once

#include <memory>

#include "editor/template/single_document_form.h"
#include "model/evCancMDFe_v300/evCancMDFe_v300.h"

namespace mdfe::editor::tolventa {

class TForm1 : public SingleDocumentForm<evCancMDFe_v300::IXMLEvCancMDFe> {
public:
  TForm1();
};

std::unique_ptr<EditorForm> MakeTolventaForm();

}  // namespace mdfe::editor::tolventa
