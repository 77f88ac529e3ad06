// The form of an event builder: its current document is one event document
// (root interface I), "1. Novo" builds it from the grids and "Abrir" shows a
// file of it in the grids, both over the program's field table.
//
//   class TForm1 : public EventForm<evCancMDFe_v300::IXMLEvCancMDFe> {
//   public:
//     TForm1() : EventForm(TolventaDefinition(), TolventaTable()) {}
//   };
#pragma once

#include <utility>

#include "editor/template/document_form.h"
#include "editor/template/field_table.h"

namespace mdfe::editor::events {

template <class I>
class EventForm : public DocumentForm<I> {
public:
  // "1. Novo": a failed build leaves the previous document current.
  void Button10Click() { this->NewFromGrids(table_); }
  // "Abrir": reading fills the grids and never changes the document read.
  void Button12Click() { this->OpenIntoGrids(table_); }

  const FieldTable<I>& Table() const { return table_; }

protected:
  EventForm(EditorDefinition definition, FieldTable<I> table)
      : DocumentForm<I>(std::move(definition)), table_(std::move(table)) {
    this->RegisterHandler("Button10Click", [this] { Button10Click(); });
    this->RegisterHandler("Button12Click", [this] { Button12Click(); });
  }

private:
  FieldTable<I> table_;
};

}  // namespace mdfe::editor::events
