// The batch builder's main window, without its toolkit: the template's form
// with the pages of CravenolDefinition, the three file actions of the request
// page over the batch core, and the response page's "Abrir".
#pragma once

#include <filesystem>
#include <memory>
#include <optional>
#include <string_view>
#include <vector>

#include "editor/selvarin/selvarin_calls.h"
#include "editor/template/editor_form.h"
#include "editor/template/field_table.h"
#include "model/retEnviMDFe_v300/retEnviMDFe_v300.h"

namespace mdfe::editor::cravenol {

using RetEnviMDFe = retEnviMDFe_v300::IXMLTRetEnviMDFe;

// The response page's rows, read back from a retEnviMDFe; the batch cells,
// which the file actions read themselves, as left unbound on purpose. `newDocument` is
// for the property check only: the program never builds a response.
FieldTable<RetEnviMDFe> ResponseTable(std::function<std::shared_ptr<RetEnviMDFe>()> newDocument = {});

class TForm1 : public EditorForm {
public:
  // Every document is signed through `signer` (libSelvarin's fncAssinarXML in
  // the program), which must outlive the form.
  explicit TForm1(DocumentSigner& signer);

  // "Assinar arquivos selecionados": signs the selected files in place.
  void Button2Click();
  // "Gerar Lote dos arquivos Assinados": the selected files, as they are, into a batch.
  void Button5Click();
  // "Assinar e Gerar Lote dos arquivos selecionados": signed in memory into a batch.
  void Button61Click();
  // The response page's "Abrir": a reception reply into the grids.
  void Button3Click();

  const FieldTable<RetEnviMDFe>& Response() const { return response_; }

private:
  // Progress bar from 0, one step per file.
  void StartProgress(std::size_t files);
  // The batch file's name and cells for these selected files, or none after
  // the message that refuses them.
  struct Batch;
  std::optional<Batch> PrepareBatch(const std::vector<std::filesystem::path>& files);
  // The batch written, the file list shows it.
  void WriteAndShow(const Batch& batch, std::string_view bytes);

  DocumentSigner& signer_;
  FieldTable<RetEnviMDFe> response_;
};

// The program's form, signing through libSelvarin (program.cpp).
std::unique_ptr<EditorForm> MakeCravenolForm();

}  // namespace mdfe::editor::cravenol
