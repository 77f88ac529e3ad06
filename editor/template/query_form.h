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

#include "editor/template/document_form.h"
#include "editor/template/field_table.h"

namespace mdfe::editor {

template <class RequestRoot, class ResponseRoot>
class QueryForm : public DocumentForm<RequestRoot> {
public:
  // The two tables, for the property check.
  const FieldTable<RequestRoot>& Table() const { return request_; }
  const FieldTable<ResponseRoot>& Response() const { return response_; }

protected:
  QueryForm(EditorDefinition definition, FieldTable<RequestRoot> request, FieldTable<ResponseRoot> response)
      : DocumentForm<RequestRoot>(std::move(definition)), request_(std::move(request)), response_(std::move(response)) {
    this->RegisterHandler("Button10Click", [this] { this->NewFromGrids(request_); });
    this->RegisterHandler("Button12Click", [this] { this->OpenIntoGrids(request_); });
    this->RegisterHandler("Button3Click", [this] { this->ReadIntoGrids(response_); });
  }

private:
  FieldTable<RequestRoot> request_;
  FieldTable<ResponseRoot> response_;
};

}  // namespace mdfe::editor
