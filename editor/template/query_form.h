// The form of a query program: a request page whose grids build, open and
// save a request document (the current document), and a response page that
// shows a response file in its grids without ever making it current.
//
//   using Request = consReciMDFe_v300::IXMLTConsReciMDFe;
//   using Response = retConsReciMDFe_v300::IXMLTRetConsReciMDFe;
//
//   class TForm1 final : public QueryForm<Request, Response> {
//   public:
//     TForm1() : QueryForm(FenstrauDefinition(), RequestTable(), ResponseTable()) {}
//   };
//
// The handlers, by the names the definition's buttons give:
//   Button10Click  "1. Novo": the request table builds a new request
//   Button12Click  "Abrir" of the request page: a request file into its grids
//   Button3Click   "Abrir" of the response page: a response file into its grids
// "2. Salvar" (Button2Click) and "Limpar Campos" (Button5Click) are the template's.
#pragma once

#include <utility>

#include "editor/template/field_table.h"
#include "editor/template/single_document_form.h"

namespace mdfe::editor {

template <class RequestRoot, class ResponseRoot>
class QueryForm : public SingleDocumentForm<RequestRoot> {
public:
  void Button3Click() { this->ReadIntoGrids(response_); }

  // The response table, for the property check.
  const FieldTable<ResponseRoot>& Response() const { return response_; }

protected:
  QueryForm(EditorDefinition definition, FieldTable<RequestRoot> request, FieldTable<ResponseRoot> response)
      : SingleDocumentForm<RequestRoot>(std::move(definition), std::move(request)), response_(std::move(response)) {
    this->RegisterHandler("Button3Click", [this] { Button3Click(); });
  }

private:
  FieldTable<ResponseRoot> response_;
};

}  // namespace mdfe::editor
