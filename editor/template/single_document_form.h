// The form of a program whose window builds and opens one kind of document:
// its current document is a document of one binding unit (root interface I),
// "1. Novo" builds it from the grids and "Abrir" shows a file of it in the
// grids, both over the program's field table.
//
//   class TForm1 : public SingleDocumentForm<evCancMDFe_v300::IXMLEvCancMDFe> {
//   public:
//     TForm1() : SingleDocumentForm(TolventaDefinition(), TolventaTable()) {}
//   };
//
// The handlers, by the names the standard button bar gives:
//   Button10Click  "1. Novo": a failed build leaves the previous document current
//   Button12Click  "Abrir": reading fills the grids and never changes the document read
// "2. Salvar" (Button2Click) and "Limpar Campos" (Button5Click) are the template's.
#pragma once

#include <utility>

#include "editor/template/document_form.h"
#include "editor/template/field_table.h"

namespace mdfe::editor {

template <class I>
class SingleDocumentForm : public DocumentForm<I> {
public:
  void Button10Click() { this->NewFromGrids(table_); }
  void Button12Click() { this->OpenIntoGrids(table_); }

  // The table, for the property check.
  const FieldTable<I>& Table() const { return table_; }

protected:
  SingleDocumentForm(EditorDefinition definition, FieldTable<I> table)
      : DocumentForm<I>(std::move(definition)), table_(std::move(table)) {
    this->RegisterHandler("Button10Click", [this] { Button10Click(); });
    this->RegisterHandler("Button12Click", [this] { Button12Click(); });
  }

private:
  FieldTable<I> table_;
};

}  // namespace mdfe::editor
