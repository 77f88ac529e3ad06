// Sabrelum's main window, without its toolkit: "1. Novo" and "Abrir" of an
// evIncCondutorMDFe document over the program's field table.
#pragma once

#include <memory>

#include "editor/template/single_document_form.h"
#include "model/evIncCondutorMDFe_v300/evIncCondutorMDFe_v300.h"

namespace mdfe::editor::sabrelum {

class TForm1 : public SingleDocumentForm<evIncCondutorMDFe_v300::IXMLEvIncCondutorMDFe> {
public:
  TForm1();
};

std::unique_ptr<EditorForm> MakeSabrelumForm();

}  // namespace mdfe::editor::sabrelum
