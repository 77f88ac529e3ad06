// The window of every editor and builder, without its toolkit: the grids,
// edit boxes, labels, radio groups, lists and memos of a definition, the
// current document, the log, and the actions the template gives every
// program. A program derives from it (or from DocumentForm, which keeps a
// typed current document), registers its own handlers by name ("1. Novo",
// "Abrir", ...) and may replace or re-key the template's.
//
// The form drives its window through a FormPort: it tells the port what
// changed and asks it for dialogs. Without a port every dialog counts as
// cancelled and every message is dropped.
#pragma once

#include <deque>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "editor/template/document_outline.h"
#include "editor/template/editor_document.h"
#include "editor/template/form_definition.h"
#include "editor/template/form_port.h"
#include "editor/template/list_controls.h"
#include "editor/template/value_list_grid.h"

namespace mdfe::editor {

template <class I>
class FieldTable;

// Names of the template's own controls on the "Informações" page.
inline constexpr const char* kTextMemo = "Memo3";
inline constexpr const char* kLogMemo = "Memo1";
inline constexpr const char* kBrowser = "WebBrowser1";

// How an "Abrir" ends besides its log line.
struct OpenOptions {
  // The chosen file's path goes into NomeArquivo.
  bool remembersFileName = false;
  // Runs on the chosen file before it is loaded, inside the failure guard.
  std::function<void(const std::filesystem::path& file)> beforeLoad;
};

// A failure of "1. Novo" that the user can mend, such as a cell it cannot
// take: what() is the Portuguese sentence its log line shows after the
// failure line.
class BuildRefusal : public std::runtime_error {
public:
  using std::runtime_error::runtime_error;
};

// The options of an "Abrir" that remembers the file's name.
inline OpenOptions RemembersFileName() {
  OpenOptions options;
  options.remembersFileName = true;
  return options;
}

class EditorForm {
public:
  explicit EditorForm(EditorDefinition definition);
  virtual ~EditorForm();
  EditorForm(const EditorForm&) = delete;
  EditorForm& operator=(const EditorForm&) = delete;

  const EditorDefinition& Definition() const { return definition_; }
  void AttachPort(FormPort* port) { port_ = port; }

  // --- Controls ---------------------------------------------------------
  // Every grid, in the order the window holds them (page 0 first, then the
  // definition's pages, each in definition order).
  const std::deque<ValueListGrid>& Grids() const { return grids_; }
  ValueListGrid& GridByName(std::string_view name);  // raises std::out_of_range
  const ValueListGrid& GridByName(std::string_view name) const;

  const std::string& EditText(std::string_view name) const;
  void SetEditText(std::string_view name, std::string text);

  // Labels with a name: their text starts as the caption.
  const std::string& LabelText(std::string_view name) const;  // raises std::out_of_range
  void SetLabelText(std::string_view name, std::string text);

  // Radio groups: the index of the selected choice (-1: none) and its text.
  int RadioIndex(std::string_view name) const;  // raises std::out_of_range
  void SetRadioIndex(std::string_view name, int index);
  const std::vector<std::string>& RadioItems(std::string_view name) const;

  FileListState& FileListByName(std::string_view name);
  const std::filesystem::path& FolderOf(std::string_view folderTree) const;
  void SetFolder(std::string_view folderTree, const std::filesystem::path& folder);
  // Lists the folder of the tree again in the file list it drives (after a
  // file was written there), the files selected before staying selected.
  void RereadFolder(std::string_view folderTree);

  const ProgressState& ProgressByName(std::string_view name) const;
  void SetProgress(std::string_view name, const ProgressState& state);
  void StepProgress(std::string_view name);

  // Top-level pages: 0 is "Informações", then the definition's pages.
  int PageCount() const { return static_cast<int>(definition_.pages.size()) + 1; }
  std::string PageCaption(int index) const;
  int CurrentPage() const { return currentPage_; }
  void ShowPage(int index);

  // The "Informações" page. The memo's text is UTF-8.
  const std::string& MemoText() const { return *memoText_; }
  // The same text, for a view that keeps it without a copy.
  const std::shared_ptr<const std::string>& SharedMemoText() const { return memoText_; }
  const std::vector<std::string>& LogLines() const { return logLines_; }
  const std::filesystem::path& BrowserPath() const { return browserPath_; }

  // The title text T of the log lines, fixed for the program's life.
  const std::string& TituloDocumento() const { return definition_.title; }
  // The full path of the last file an "Abrir" opened (and remembered).
  const std::filesystem::path& NomeArquivo() const { return NomeArquivo_; }

  // --- Actions ----------------------------------------------------------
  // Runs the handler of the button with this name. An error that escapes the
  // handler ends it and is shown in the error box, as the application's
  // default error handling does.
  void Click(std::string_view buttonName);

  // The template's "2. Salvar": writes the current document under the name
  // the user picks. Registered as Button2Click unless the program registers
  // its own handler under that name.
  void SaveDocument();
  // The template's "Limpar Campos": shows the definition's clearShowsPage,
  // sets every value of every grid to "0" and forgets the document the last
  // "Abrir" opened. Registered as Button5Click unless the program registers
  // its own handler under that name.
  void ClearFields();

  bool HasCurrentDocument() const { return document_ != nullptr; }

  // What the document the last "Abrir" opened into the grids held, until
  // "Limpar Campos" or the next "Abrir"; none before. "1. Novo" writes no
  // empty cell into an element that document did not hold, and says what of
  // it the grids could not hold.
  const DocumentOutline* OpenedOutline() const { return opened_ ? &*opened_ : nullptr; }

protected:
  using Handler = std::function<void()>;
  // Binds `handler` to the handler name the definition's buttons give; a
  // name registered again is replaced (the template's Button2Click and
  // Button5Click included).
  void RegisterHandler(std::string name, Handler handler);

  // The document "2. Salvar" writes; nullptr drops it.
  void SetCurrentDocument(std::shared_ptr<EditorDocument> document) { document_ = std::move(document); }
  // The outline OpenedOutline() gives; none forgets it.
  void RememberOpened(std::optional<DocumentOutline> outline) { opened_ = std::move(outline); }

  // "1. Novo" around `build`, in one failure guard: `build` makes the new
  // document current only once it is whole, and answers the lines (" - ...")
  // to log after the success line. Logs the success line and those, or the
  // failure line (the previous document stays current) and, when the
  // failure is one the user can mend (a cell "1. Novo" cannot take, a file
  // it cannot write), a line saying why in Portuguese.
  void RunNew(const std::function<std::vector<std::string>()>& build);
  // "Abrir" around `load`: the open dialog (cancelled: nothing happens), the
  // page "Informações", then in one failure guard `load` with the chosen
  // file, the file's name into NomeArquivo when the options say so, the
  // browser on the file and the success line. A failure logs the failure
  // line; NomeArquivo and the browser keep what they had.
  void RunOpen(const std::function<void(const std::filesystem::path& file)>& load, const OpenOptions& options = {});
  // "Abrir" of a document that never becomes current (a response page):
  // RunOpen over the table's Load and Show (field_table.h).
  template <class I>
  void ReadIntoGrids(const FieldTable<I>& table, const OpenOptions& options = {});

  // Appends the log line: the current date and time, then `message` (" - ...").
  void Log(std::string_view message);
  // The log lines the template's messages use, with the program's title text.
  void LogBuilt();
  void LogBuildFailed();
  void LogLoaded();
  void LogLoadFailed();

  // Dialogs through the port: the definition's open and save dialogs, or an
  // open dialog of other options (the printer's picture dialog).
  std::optional<std::filesystem::path> AskOpenFileName();
  std::optional<std::filesystem::path> AskOpenFileName(const FileDialogDef& options);
  std::optional<std::filesystem::path> AskSaveFileName(const std::string& proposedName);
  void ShowMessage(platform::MessageKind kind, const std::string& text);

  // The browser shows the file at `path`; the text memo gets the file's text,
  // decoded as the document declares it (DocumentText).
  void NavigateBrowser(const std::filesystem::path& path);
  void LoadMemoFromFile(const std::filesystem::path& path);

  // The file name "2. Salvar" proposes: "ddmmaaaahhmmss" of now + the suffix.
  std::string ProposedFileName() const;

private:
  void RunHandler(std::string_view handler);
  void Notify(FormPart part, const std::string& name = {});
  void AddControls(const std::vector<ControlDef>& controls);
  const ControlDef* FindButton(std::string_view name) const;

  struct RadioState {
    std::vector<std::string> items;
    int index = -1;
  };

  EditorDefinition definition_;
  FormPort* port_ = nullptr;
  std::deque<ValueListGrid> grids_;  // a deque: the window holds on to each grid
  std::map<std::string, std::string, std::less<>> edits_;
  std::map<std::string, std::string, std::less<>> labels_;
  std::map<std::string, RadioState, std::less<>> radios_;
  std::map<std::string, FileListState, std::less<>> fileLists_;
  std::map<std::string, std::pair<std::filesystem::path, std::string>, std::less<>> folders_;
  std::map<std::string, ProgressState, std::less<>> progress_;
  std::map<std::string, Handler, std::less<>> handlers_;
  std::vector<const ControlDef*> buttons_;
  int currentPage_ = 0;
  std::shared_ptr<const std::string> memoText_ = std::make_shared<const std::string>();
  std::vector<std::string> logLines_;
  std::filesystem::path browserPath_;
  std::filesystem::path NomeArquivo_;
  std::shared_ptr<EditorDocument> document_;
  std::optional<DocumentOutline> opened_;
};

}  // namespace mdfe::editor
