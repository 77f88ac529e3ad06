// The MDF-e editor's main window, without its toolkit: the template's form
// with the grids of OrquelinDefinition, "1. Novo" and "Abrir" over its field
// table, and "Gerar chave".
#pragma once

#include <memory>

#include "editor/orquelin/orquelin_table.h"
#include "editor/orquelin/road_sample.h"
#include "editor/selvarin/selvarin_calls.h"
#include "editor/template/document_form.h"

namespace mdfe::editor::orquelin {

class TForm1 : public DocumentForm<mdfe_v300::IXMLTMDFe> {
public:
  explicit TForm1(KeyFunctions keyFunctions);

  // "1. Novo": a new MDF-e from the grids, and the sample road-modal file.
  // A build that fails leaves the previous document current.
  void Button10Click() { NewFromGrids(table_); }
  // "Abrir": an MDF-e file into the grids.
  void Button12Click() { OpenIntoGrids(table_); }
  // "Gerar chave": the access key and its check digit through Selvarin. Its
  // errors are left to the error box.
  void Button7Click();

  const MDFeRoot& DocMDFe() const { return CurrentDocument(); }
  const RodoRoot& DocRodo() const { return DocRodo_; }
  const FieldTable<mdfe_v300::IXMLTMDFe>& Table() const { return table_; }

private:
  KeyFunctions keys_;
  RodoRoot DocRodo_;
  FieldTable<mdfe_v300::IXMLTMDFe> table_;
};

// The program's form, bound to libSelvarin's key functions (program.cpp).
std::unique_ptr<EditorForm> MakeOrquelinForm();

}  // namespace mdfe::editor::orquelin
