// The Qt Widgets window of an editor or builder: built from the form's
// definition, it shows the form's state and turns clicks and edits into the
// form's actions. It is also the form's port: it is told what changed and
// asks the user through Qt dialogs.
#pragma once

#include <QMainWindow>

#include <map>
#include <string>
#include <utility>

#include "editor/template/editor_form.h"
#include "editor/template/form_port.h"

class QButtonGroup;
class QLabel;
class QLineEdit;
class QListWidget;
class QPlainTextEdit;
class QBoxLayout;
class QProgressBar;
class QPushButton;
class QTabWidget;
class QTableView;
class QTreeView;
class QFileSystemModel;

namespace mdfe::editor::qt {

class GridTableModel;
class TextPane;
class XmlViewer;

// Object names of the template's widgets (tests and the page renderer find them by these).
inline constexpr const char* kPagesName = "PageControl1";
inline constexpr const char* kSaveDialogName = "SaveDialog1";
inline constexpr const char* kOpenDialogName = "OpenDialog1";

// A grid keeps up to this many rows in sight however little room its page
// has; where the page has room, up to kGridRowsWithRoom. Past that its rows
// scroll.
inline constexpr std::size_t kGridRowsInSight = 12;
inline constexpr std::size_t kGridRowsWithRoom = 18;

class EditorWindow final : public QMainWindow, public FormPort {
public:
  explicit EditorWindow(EditorForm& form, QWidget* parent = nullptr);
  ~EditorWindow() override;

  EditorForm& Form() { return form_; }

  void Changed(FormPart part, const std::string& name) override;
  std::optional<std::filesystem::path> AskSaveFileName(const FileDialogRequest& request) override;
  std::optional<std::filesystem::path> AskOpenFileName(const FileDialogRequest& request) override;
  void ShowMessage(platform::MessageKind kind, const std::string& text) override;

protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

private:
  // Runs the action of a button. Until it ends, every other action is
  // unavailable: input to the window is dropped, not kept for afterwards.
  void RunAction(const std::string& button);

  // Every widget, layout and model is made with `new` and owned by Qt from
  // the start: made with its parent, or (a layout inside a layout) handed to
  // its layout at once. The window keeps plain pointers to what it updates.
  QWidget* BuildInformacoes(QWidget& parent);
  QWidget* BuildSidePanel(QWidget& parent);
  QWidget* BuildPage(const ControlDef& page, QWidget& parent);
  // A page of the window's own page control: as BuildPage, but the part of
  // it that takes the free space scrolls when the window is too small for it,
  // while its button rows stay in sight.
  QWidget* BuildTopPage(const ControlDef& page, QWidget& parent);
  // Adds the control, made as a child of `parent`, to `layout`: one function per kind.
  void AddControl(const ControlDef& control, QWidget& parent, QBoxLayout& layout);
  void AddTabs(const ControlDef& tabs, QWidget& parent, QBoxLayout& layout);
  void AddGrid(const ControlDef& control, QWidget& parent, QBoxLayout& layout);
  void AddButtonRow(const ControlDef& control, QWidget& parent, QBoxLayout& layout);
  void AddGroup(const ControlDef& control, QWidget& parent, QBoxLayout& layout);
  void AddEdit(const ControlDef& control, QWidget& parent, QBoxLayout& layout);
  void AddLabel(const ControlDef& control, QWidget& parent, QBoxLayout& layout);
  void AddRadioGroup(const ControlDef& control, QWidget& parent, QBoxLayout& layout);
  void AddFolderTree(const ControlDef& control, QWidget& parent, QBoxLayout& layout);
  void AddFileList(const ControlDef& control, QWidget& parent, QBoxLayout& layout);
  void AddProgress(const ControlDef& control, QWidget& parent, QBoxLayout& layout);
  QPushButton* MakeButton(const ControlDef& button, QWidget& parent);

  void ShowGrid(const std::string& name);
  void ShowMemo();
  void ShowEdit(const std::string& name);
  void ShowLabel(const std::string& name);
  void ShowRadio(const std::string& name);
  void ShowFileList(const std::string& name);
  // The folder tree's current folder, selected and in sight.
  void RevealFolder(const std::string& name);
  void ShowProgress(const std::string& name);

  EditorForm& form_;
  QTabWidget* pages_ = nullptr;
  XmlViewer* browser_ = nullptr;
  TextPane* memo_ = nullptr;
  QPlainTextEdit* log_ = nullptr;
  std::map<std::string, std::pair<QTableView*, GridTableModel*>> grids_;
  std::map<std::string, QLineEdit*> edits_;
  std::map<std::string, QLabel*> labels_;
  std::map<std::string, QButtonGroup*> radios_;
  std::map<std::string, QListWidget*> fileLists_;
  std::map<std::string, std::pair<QTreeView*, QFileSystemModel*>> folderTrees_;
  std::map<std::string, QProgressBar*> progress_;
  bool updating_ = false;  // a change the window itself passed to the form
  bool busy_ = false;      // an action is running
};

}  // namespace mdfe::editor::qt
