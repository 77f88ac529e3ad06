// Rivostag's main window, without its toolkit: "1. Novo" and "Abrir" of an
// evEncMDFe document over the program's field table.
#pragma once

#include <memory>

#include "editor/template/single_document_form.h"
#include "model/evEncMDFe_v300/evEncMDFe_v300.h"

namespace mdfe::editor::rivostag {

class TForm1 : public SingleDocumentForm<evEncMDFe_v300::IXMLEvEncMDFe> {
public:
  TForm1();
};

std::unique_ptr<EditorForm> MakeRivostagForm();

}  // namespace mdfe::editor::rivostag
