// The MDF-e editor's main window, without its toolkit: the template's form
// with the grids of OrquelinDefinition and the program's own actions.
#pragma once

#include <filesystem>
#include <string>

#include "editor/orquelin/build_steps.h"
#include "editor/orquelin/road_sample.h"
#include "editor/orquelin/selvarin_calls.h"
#include "editor/template/editor_form.h"

namespace mdfe::editor::orquelin {

class TForm1 : public EditorForm {
public:
  explicit TForm1(KeyFunctions keyFunctions);

  // "1. Novo": a new MDF-e from the grids, and the sample road-modal file.
  // A build that fails leaves the previous document current.
  void Button10Click();
  // "Abrir": an MDF-e file into the grids.
  void Button12Click();
  // "Gerar chave": the access key and its check digit through Selvarin. Its
  // errors are left to the error box.
  void Button7Click();

  const MDFeRoot& DocMDFe() const { return DocMDFe_; }
  const RodoRoot& DocRodo() const { return DocRodo_; }
  const std::filesystem::path& NomeArquivo() const { return NomeArquivo_; }
  // The title text, fixed for the program's life.
  const std::string& TituloDocumento() const { return Definition().title; }

private:
  void MakeCurrent(MDFeRoot doc);

  KeyFunctions keys_;
  MDFeRoot DocMDFe_;
  RodoRoot DocRodo_;
  std::filesystem::path NomeArquivo_;
};

}  // namespace mdfe::editor::orquelin
