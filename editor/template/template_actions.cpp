// The actions and log lines every program of the family shares.
#include <exception>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "editor/template/editor_form.h"
#include "platform/clock/clock.h"
#include "platform/files/files.h"
#include "platform/locale/ptbr_profile.h"

namespace mdfe::editor {

// The message is appended straight after the date-time text, which is why callers start theirs
// with " - ". Notify then tells the view that the log memo changed.
void EditorForm::Log(std::string_view message) {
  std::string line = platform::DateTimeToStr(platform::Now());
  line += message;
  logLines_.push_back(std::move(line));
  Notify(FormPart::Log, kLogMemo);
}

void EditorForm::LogBuilt() {
  const std::string& t = definition_.title;
  Log(" - " + t + " Gerado com Sucesso! Clique em \"Salvar\" para gerar o arquivo XML referente ao " + t + " criado");
}

void EditorForm::LogBuildFailed() { Log(" - Erro ao tentar gerar " + definition_.title + "!"); }

void EditorForm::LogLoaded() { Log(" - Arquivo de " + definition_.title + " carregado com sucesso!"); }

void EditorForm::LogLoadFailed() {
  Log(" - Erro ao tentar carregar arquivo de " + definition_.title +
      "! Selecione a opção \"Validar\" para mais informações");
}

std::string EditorForm::ProposedFileName() const {
  // Day, month, weekday name, hours, minutes, seconds: no year, as the
  // programs always proposed it.
  return platform::FormatDateTime("ddmmaaaahhmmss", platform::Now()) + definition_.fileSuffix;
}

namespace {

// Why "1. Novo" failed, when the user can do something about it.
std::optional<std::string> WhyNewFailed(const std::exception& e) {
  // Only a BuildRefusal or a platform::FileError adds a second log entry; any other exception logs
  // just the generic failure.
  if (const auto* refusal = dynamic_cast<const BuildRefusal*>(&e)) return std::string(" - ") + refusal->what();
  if (const auto* file = dynamic_cast<const platform::FileError*>(&e))
    return " - O arquivo " + file->Path().string() + " não foi gravado: " +
           std::string(platform::CauseInPortuguese(file->Problem())) + ".";
  return std::nullopt;
}

}  // namespace

// Any notes the build returns are logged one per entry after the success message. Every
// std::exception is caught here, so the handler does not pass one on.
void EditorForm::RunNew(const std::function<std::vector<std::string>()>& build) {
  try {
    const std::vector<std::string> notes = build();
    LogBuilt();
    for (const std::string& note : notes) Log(note);
  } catch (const std::exception& e) {
    LogBuildFailed();
    if (const auto why = WhyNewFailed(e)) Log(*why);
  }
}

void EditorForm::RunOpen(const std::function<void(const std::filesystem::path& file)>& load,
                         const OpenOptions& options) {
  try {
    const auto path = AskOpenFileName();
    // A cancelled dialog returns without logging anything.
    if (!path) return;
    // The first page is shown before loading, so it is shown even when loading then fails.
    ShowPage(0);
    load(*path);
    // The file name is kept only after a load that did not throw, and only when the options ask
    // for it.
    if (options.remembersFileName) NomeArquivo_ = *path;
    NavigateBrowser(*path);
    LogLoaded();
  } catch (const std::exception&) {
    // Dialog, load and navigation failures all log the same entry; the exception's text is
    // dropped.
    LogLoadFailed();
  }
}

void EditorForm::SaveDocument() {
  const SaveTexts& texts = definition_.saveTexts;
  try {
    const auto path = AskSaveFileName(ProposedFileName());
    if (!path) return;
    ShowPage(0);
    // The document is checked only after the dialog, so with none the user still picks a file and
    // then sees failureLine.
    if (document_ == nullptr) throw std::logic_error("no current document");
    document_->SaveToFile(*path);
    NavigateBrowser(*path);
    // After writing, both the browser and the memo show the file as saved.
    LoadMemoFromFile(*path);
    Log(texts.successPrefix + path->string() + texts.successSuffix);
  } catch (const std::exception&) {
    Log(texts.failureLine);
  }
}

void EditorForm::ClearFields() {
  // Clearing shows the definition's page, forgets the opened file and sets every row of every grid
  // to "0".
  ShowPage(definition_.clearShowsPage);
  opened_.reset();
  for (ValueListGrid& grid : grids_)
    for (std::size_t row = 0; row < grid.RowCount(); ++row) grid.SetValueAt(row, u"0");
}

}  // namespace mdfe::editor
