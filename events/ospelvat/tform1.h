// Ospelvat's main window, without its toolkit: "1. Novo" and "Abrir" of an
// evIncDFeMDFe document over the program's field table.
#pragma once

#include <memory>

#include "editor/template/single_document_form.h"
#include "model/evInclusaoDFeMDFe_v300/evInclusaoDFeMDFe_v300.h"

namespace mdfe::editor::ospelvat {

class TForm1 : public SingleDocumentForm<evInclusaoDFeMDFe_v300::IXMLEvIncDFeMDFe> {
public:
  TForm1();
};

std::unique_ptr<EditorForm> MakeOspelvatForm();

}  // namespace mdfe::editor::ospelvat
