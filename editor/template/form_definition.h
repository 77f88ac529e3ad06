// A program of the editor family, told as data: its texts, its pages and the
// controls on them. The template builds the "Informações" page itself; the
// definition gives every page after it.
//
// Captions and messages are UTF-8; grid keys and values are the engine's
// 16-bit text, as the field helpers read them.
#pragma once

#include <string>
#include <vector>

namespace mdfe::editor {

struct GridRow {
  std::u16string key;
  std::u16string value;  // the default value
};

enum class ControlKind {
  Page,        // a page of a page control: caption, children laid out top to bottom
  Tabs,        // a page control: children are its pages
  Grid,        // a name=value grid: name, rows
  ButtonRow,   // a row of buttons: children are its buttons
  Button,      // name, caption, handler; `apart` puts a gap before it
  Group,       // a captioned box: children laid out left to right
  Edit,        // a one-line edit box: name
  Label,       // caption
  FolderTree,  // a folder tree: name; it drives the file list named in `target`
  FileList,    // a list of the files of a folder: name, `multiSelect`
  Progress,    // a progress bar: name
};

struct ControlDef {
  ControlKind kind = ControlKind::Page;
  std::string name;
  std::string caption;
  std::string handler;         // Button: the action it runs
  std::vector<GridRow> rows;   // Grid
  std::vector<ControlDef> children;
  std::string initial;         // Tabs: caption of the page shown at start (empty: the first)
  std::string target;          // FolderTree: the file list it drives
  bool apart = false;          // Button
  bool multiSelect = false;    // FileList
};

// Builders that keep the definitions short.
ControlDef Page(std::string caption, std::vector<ControlDef> children);
ControlDef Tabs(std::vector<ControlDef> pages, std::string initial = {});
ControlDef Grid(std::string name, std::vector<GridRow> rows);
ControlDef Buttons(std::vector<ControlDef> buttons);
ControlDef Button(std::string name, std::string caption, std::string handler, bool apart = false);
ControlDef Group(std::string caption, std::vector<ControlDef> children);
ControlDef Edit(std::string name);
ControlDef Label(std::string caption);
ControlDef FolderTree(std::string name, std::string fileList);
ControlDef FileList(std::string name, bool multiSelect);
ControlDef Progress(std::string name);

// An open or save dialog. The filter uses the "Description|*.ext|..." form;
// empty fields leave the toolkit's own choice.
struct FileDialogDef {
  std::string filter;
  std::string defaultExtension;  // ".xml"
  std::string startFolder;
};

// The texts of "2. Salvar": success prefix + path + success suffix, or the failure line.
struct SaveTexts {
  std::string successPrefix;
  std::string successSuffix = ") salvo com sucesso!";
  std::string failureLine;
};

// The two variants the programs use.
SaveTexts ManifestoSaveTexts();
SaveTexts NotaFiscalSaveTexts();

struct EditorDefinition {
  std::string caption;        // the window's caption
  std::string title;          // names the document in the log lines ("Cancelamento de MDF-e")
  std::string fileSuffix;     // ends the proposed file name ("-MDFe.xml")
  SaveTexts saveTexts = ManifestoSaveTexts();
  std::string versionLabel;   // on the side panel of "Informações"
  std::vector<ControlDef> pages;  // the pages after "Informações", in tab order
  int startPage = 1;          // page shown at start (0 is "Informações")
  int clearShowsPage = 1;     // page "Limpar Campos" shows first
  FileDialogDef saveDialog;
  FileDialogDef openDialog;
};

// The caption of the template's first page.
inline constexpr const char* kInformacoesPage = "Informações";

// The handlers the template itself gives every program: "2. Salvar" and "Limpar Campos".
inline constexpr const char* kSaveHandler = "Button2Click";
inline constexpr const char* kClearHandler = "Button5Click";

}  // namespace mdfe::editor
