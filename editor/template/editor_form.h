// The window of every editor and builder, without its toolkit: the grids,
// edit boxes, lists and memos of a definition, the current document, the log,
// and the actions the template gives every program ("2. Salvar" and
// "Limpar Campos"). A program derives from it, registers its own handlers
// ("1. Novo", "Abrir", ...) and sets its current document.
//
// The form drives its window through an FormPort: it tells the port what
// changed and asks it for dialogs. Without a port every dialog counts as
// cancelled and every message is dropped.
#pragma once

#include <deque>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "editor/template/editor_document.h"
#include "editor/template/form_definition.h"
#include "editor/template/form_port.h"
#include "editor/template/list_controls.h"
#include "editor/template/value_list_grid.h"

namespace mdfe::editor {

// Names of the template's own controls on the "Informações" page.
inline constexpr const char* kTextMemo = "Memo3";
inline constexpr const char* kLogMemo = "Memo1";
inline constexpr const char* kBrowser = "WebBrowser1";

class EditorForm {
public:
  explicit EditorForm(EditorDefinition definition);
  virtual ~EditorForm();
  EditorForm(const EditorForm&) = delete;
  EditorForm& operator=(const EditorForm&) = delete;

  const EditorDefinition& Definition() const { return definition_; }
  void AttachPort(FormPort* port) { port_ = port; }

  // --- Controls ---------------------------------------------------------
  // Every grid, in the order the window holds them (definition order).
  const std::deque<ValueListGrid>& Grids() const { return grids_; }
  ValueListGrid& GridByName(std::string_view name);  // raises std::out_of_range
  const ValueListGrid& GridByName(std::string_view name) const;

  const std::string& EditText(std::string_view name) const;
  void SetEditText(std::string_view name, std::string text);

  FileListState& FileListByName(std::string_view name);
  const std::filesystem::path& FolderOf(std::string_view folderTree) const;
  void SetFolder(std::string_view folderTree, const std::filesystem::path& folder);

  const ProgressState& ProgressByName(std::string_view name) const;
  void SetProgress(std::string_view name, const ProgressState& state);
  void StepProgress(std::string_view name);

  // Top-level pages: 0 is "Informações", then the definition's pages.
  int PageCount() const { return static_cast<int>(definition_.pages.size()) + 1; }
  std::string PageCaption(int index) const;
  int CurrentPage() const { return currentPage_; }
  void ShowPage(int index);

  // The "Informações" page.
  const std::string& MemoText() const { return memoText_; }
  const std::vector<std::string>& LogLines() const { return logLines_; }
  const std::filesystem::path& BrowserPath() const { return browserPath_; }

  // --- Actions ----------------------------------------------------------
  // Runs the handler of the button with this name. An error that escapes the
  // handler ends it and is shown in the error box, as the application's
  // default error handling does.
  void Click(std::string_view buttonName);

  // "2. Salvar": writes the current document under the name the user picks.
  void Button2Click();
  // "Limpar Campos": every value of every grid becomes "0".
  void Button5Click();

  bool HasCurrentDocument() const { return document_ != nullptr; }

protected:
  using Handler = std::function<void()>;
  void RegisterHandler(std::string name, Handler handler);

  // The document "2. Salvar" writes; nullptr drops it.
  void SetCurrentDocument(std::shared_ptr<EditorDocument> document) { document_ = std::move(document); }

  // Appends the log line: the current date and time, then `message` (" - ...").
  void Log(std::string_view message);
  // The log lines the template's messages use, with the program's title text.
  void LogBuilt();
  void LogBuildFailed();
  void LogLoaded();
  void LogLoadFailed();

  // Dialogs through the port.
  std::optional<std::filesystem::path> AskOpenFileName();
  std::optional<std::filesystem::path> AskSaveFileName(const std::string& proposedName);
  void ShowMessage(platform::MessageKind kind, const std::string& text);

  // The browser shows the file at `path`; the text memo gets the file's text.
  void NavigateBrowser(const std::filesystem::path& path);
  void LoadMemoFromFile(const std::filesystem::path& path);

  // The file name "2. Salvar" proposes: "ddmmaaaahhmmss" of now + the suffix.
  std::string ProposedFileName() const;

private:
  void RunHandler(std::string_view handler);
  void Notify(FormPart part, const std::string& name = {});
  void AddControls(const std::vector<ControlDef>& controls);
  const ControlDef* FindButton(std::string_view name) const;

  EditorDefinition definition_;
  FormPort* port_ = nullptr;
  std::deque<ValueListGrid> grids_;  // a deque: the window holds on to each grid
  std::map<std::string, std::string, std::less<>> edits_;
  std::map<std::string, FileListState, std::less<>> fileLists_;
  std::map<std::string, std::pair<std::filesystem::path, std::string>, std::less<>> folders_;
  std::map<std::string, ProgressState, std::less<>> progress_;
  std::map<std::string, Handler, std::less<>> handlers_;
  std::vector<const ControlDef*> buttons_;
  int currentPage_ = 0;
  std::string memoText_;
  std::vector<std::string> logLines_;
  std::filesystem::path browserPath_;
  std::shared_ptr<EditorDocument> document_;
};

}  // namespace mdfe::editor
