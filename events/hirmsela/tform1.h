// Hirmsela's main window, without its toolkit: "1. Novo" and "Abrir" of an
// evPagtoOperMDFe document over the program's field table.
#pragma once

#include <memory>

#include "editor/template/single_document_form.h"
#include "model/evPagtoOperMDFe_v300/evPagtoOperMDFe_v300.h"

namespace mdfe::editor::hirmsela {

class TForm1 : public SingleDocumentForm<evPagtoOperMDFe_v300::IXMLEvPagtoOperMDFe> {
public:
  TForm1();
};

std::unique_ptr<EditorForm> MakeHirmselaForm();

}  // namespace mdfe::editor::hirmsela
