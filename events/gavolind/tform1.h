// Gavolind's main window, without its toolkit: "1. Novo" and "Abrir" of an
// eventoMDFe document on the request page, and "Abrir" of an event response
// on the response page.
#pragma once

#include <memory>

#include "editor/template/single_document_form.h"
#include "model/eventoMDFe_v300/eventoMDFe_v300.h"
#include "model/retEventoMDFe_v300/retEventoMDFe_v300.h"

namespace mdfe::editor::gavolind {

using Request = eventoMDFe_v300::IXMLTEvento;
using Response = retEventoMDFe_v300::IXMLTRetEvento;

// The request table: detEvento gets only its version; the detail documents
// are the other event builders' files.
FieldTable<Request> RequestTable();
// The response table over `routines`; the program only loads responses.
FieldTable<Response> ResponseTable(FieldTable<Response>::Routines routines = {nullptr,
                                                                             retEventoMDFe_v300::LoadRetEventoMDFeDocument});

class TForm1 : public SingleDocumentForm<Request> {
public:
  TForm1();

  // "Abrir" of the response page: the response never becomes the current
  // document; its path goes into NomeArquivo.
  void Button3Click() { ReadIntoGrids(response_, RemembersFileName()); }

  const FieldTable<Response>& RetEventoTable() const { return response_; }

private:
  FieldTable<Response> response_;
};

std::unique_ptr<EditorForm> MakeGavolindForm();

}  // namespace mdfe::editor::gavolind
