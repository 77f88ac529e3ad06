// A program of the editor family, told as data: its texts, its pages and the
// controls on them. Page 0, "Informações", is the template's (XML viewer,
// text memo, log memo and the decorative side panel) unless the definition
// gives its own controls or side panel; the pages after it are the program's.
//
// Captions and messages are UTF-8; grid keys and values are the engine's
// 16-bit text, as the field helpers read them.
#pragma once

#include <functional>
#include <optional>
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
  Label,       // caption; a label with a name is one whose text the program changes
  RadioGroup,  // a captioned group of exclusive choices: name, caption, items, selected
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
  std::vector<std::string> items;  // RadioGroup: the choices, in order
  int selected = 0;            // RadioGroup: the choice selected at start
  bool apart = false;          // Button
  bool multiSelect = false;    // FileList
  bool bold = false;           // Label, Button
};

// Builders that keep the definitions short.
ControlDef Page(std::string caption, std::vector<ControlDef> children);
ControlDef Tabs(std::vector<ControlDef> pages, std::string initial = {});
ControlDef Grid(std::string name, std::vector<GridRow> rows);
// The rows of a grid whose values are all empty at start (a response page's).
std::vector<GridRow> EmptyRows(std::vector<std::u16string> keys);
ControlDef Buttons(std::vector<ControlDef> buttons);
ControlDef Button(std::string name, std::string caption, std::string handler, bool apart = false);
ControlDef Group(std::string caption, std::vector<ControlDef> children);
ControlDef Edit(std::string name);
ControlDef Label(std::string caption);
ControlDef Label(std::string name, std::string caption);
ControlDef RadioGroup(std::string name, std::string caption, std::vector<std::string> items, int selected = 0);
// The control in bold type.
ControlDef Bold(ControlDef control);
ControlDef FolderTree(std::string name, std::string fileList);
ControlDef FileList(std::string name, bool multiSelect);
ControlDef Progress(std::string name);

// Calls `visit(control, depth)` for each of `controls` and each of their
// children, in definition order (a control before its children), without
// recursion; the controls given are at depth 0.
void ForEachControl(const std::vector<ControlDef>& controls,
                    const std::function<void(const ControlDef& control, int depth)>& visit);

// An open or save dialog. The filter uses the "Description|*.ext|..." form;
// empty fields leave the toolkit's own choice.
struct FileDialogDef {
  std::string filter;
  std::string defaultExtension;  // ".xml" (also "xml" or "*.XML")
  std::string startFolder;
  std::string title;             // the dialog's caption
};

// The start folder of a dialog that the Windows programs opened at the drive
// root "c:\": the user's home folder, or empty (the toolkit's choice) when
// the user has none.
std::string HomeStartFolder();

// The texts of "2. Salvar": success prefix + path + success suffix, or the failure line.
struct SaveTexts {
  std::string successPrefix;
  std::string successSuffix = ") salvo com sucesso!";
  std::string failureLine;
};

// The two variants the programs use.
SaveTexts ManifestoSaveTexts();
SaveTexts NotaFiscalSaveTexts();

// One item of the decorative side panel of "Informações", top to bottom.
struct PanelItem {
  enum Kind { Text, Link, Picture, Space, Stretch };
  enum PictureKind { DocumentPicture, TruckPicture };
  Kind kind = Text;
  std::string text;    // Text, Link
  int pointSize = 9;   // Text, Link
  bool bold = false;   // Text
  std::string color;   // Text: "#rrggbb"; empty for the panel's own
  PictureKind picture = DocumentPicture;
  int size = 0;        // Picture: height of the document, width of the truck; Space: pixels
  std::string name;    // the widget's object name, when it needs one
};

PanelItem PanelText(std::string text, int pointSize, bool bold, std::string color = {});
PanelItem PanelLink(std::string address, int pointSize = 8);
PanelItem PanelPicture(PanelItem::PictureKind picture, int size, std::string name = {});
PanelItem PanelSpace(int pixels);
PanelItem PanelStretch();

// The white panel at the right of "Informações". Nothing on it is bound to an action.
struct SidePanelDef {
  int width = 250;
  std::vector<PanelItem> items;
};

// Today's panel of the editors and builders: "Demo v1.0", the version label,
// the document picture, "Manifesto", "Eletrônico", "de Documento", "Fiscal",
// the truck and the host name of the public MDF-e portal.
SidePanelDef StandardSidePanel(const std::string& versionLabel);

struct EditorDefinition {
  std::string caption;        // the window's caption
  std::string title;          // names the document in the log lines ("Cancelamento de MDF-e")
  std::string fileSuffix;     // ends the proposed file name ("-MDFe.xml")
  SaveTexts saveTexts = ManifestoSaveTexts();
  std::string versionLabel;   // on the standard side panel of "Informações"
  // Page 0, "Informações": empty for the template's XML viewer, text memo and
  // log memo; else the program's own controls, laid out top to bottom.
  std::vector<ControlDef> informacoes;
  // The side panel of page 0; none for StandardSidePanel(versionLabel).
  std::optional<SidePanelDef> sidePanel;
  std::vector<ControlDef> pages;  // the pages after "Informações", in tab order
  int startPage = 1;          // page shown at start (0 is "Informações")
  int clearShowsPage = 1;     // page "Limpar Campos" shows first
  FileDialogDef saveDialog;
  FileDialogDef openDialog;
};

// The caption of the template's first page.
inline constexpr const char* kInformacoesPage = "Informações";

// The side panel a definition shows.
SidePanelDef SidePanelOf(const EditorDefinition& definition);

// The handler names under which the template gives every program its
// "2. Salvar" and "Limpar Campos"; a program may register its own handler
// under either name instead.
inline constexpr const char* kSaveHandler = "Button2Click";
inline constexpr const char* kClearHandler = "Button5Click";

}  // namespace mdfe::editor
