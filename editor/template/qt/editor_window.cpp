#include "editor/template/qt/editor_window.h"

#include <QApplication>
#include <QButtonGroup>
#include <QFileDialog>
#include <QFileSystemModel>
#include <QFontDatabase>
#include <QFrame>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QScrollArea>
#include <QTabWidget>
#include <QTableView>
#include <QTreeView>
#include <QVBoxLayout>

#include <algorithm>
#include <memory>
#include <vector>

#include "editor/template/file_filter.h"
#include "editor/template/shown_lines.h"
#include "editor/template/qt/file_dialog_columns.h"
#include "editor/template/qt/grid_table_model.h"
#include "editor/template/qt/side_pictures.h"
#include "editor/template/qt/text_pane.h"
#include "editor/template/qt/xml_viewer.h"
#include "platform/dialogs/qt/qt_dialogs.h"

namespace mdfe::editor::qt {

namespace {

QString Text(const std::string& utf8) { return QString::fromUtf8(utf8.data(), static_cast<qsizetype>(utf8.size())); }

std::filesystem::path PathOf(const QString& text) {
  const QByteArray utf8 = text.toUtf8();
  return std::filesystem::path(std::string(utf8.constData(), static_cast<std::size_t>(utf8.size())));
}

QString PathText(const std::filesystem::path& path) { return Text(path.string()); }

// Tall enough for `rows` rows, never less than two.
int GridHeight(const QTableView& view, std::size_t rows) {
  const int shown = static_cast<int>(std::max<std::size_t>(rows, 2));
  return view.horizontalHeader()->sizeHint().height() + shown * view.verticalHeader()->defaultSectionSize() + 4;
}

// A grid asks for its rows up to kGridRowsWithRoom and takes less, down to
// kGridRowsInSight, only where its page has no more room: on a large screen
// a long grid shows all its rows, on a laptop's it scrolls them sooner.
class GridView final : public QTableView {
public:
  using QTableView::QTableView;
  QSize sizeHint() const override { return {QTableView::sizeHint().width(), maximumHeight()}; }
};

void SizeGrid(QTableView& view, std::size_t rows) {
  view.setMinimumHeight(GridHeight(view, std::min(rows, kGridRowsInSight)));
  view.setMaximumHeight(GridHeight(view, std::min(rows, kGridRowsWithRoom)));
  view.updateGeometry();
}

}  // namespace

EditorWindow::EditorWindow(EditorForm& form, QWidget* parent) : QMainWindow(parent), form_(form) {
  const EditorDefinition& def = form_.Definition();
  setObjectName(QStringLiteral("Form1"));
  setWindowTitle(Text(def.caption));

  pages_ = new QTabWidget(this);
  pages_->setObjectName(kPagesName);
  pages_->addTab(BuildInformacoes(*pages_), Text(kInformacoesPage));
  for (const ControlDef& page : def.pages) pages_->addTab(BuildTopPage(page, *pages_), Text(page.caption));
  pages_->setCurrentIndex(form_.CurrentPage());
  setCentralWidget(pages_);
  connect(pages_, &QTabWidget::currentChanged, this, [this](int index) {
    if (updating_) return;
    updating_ = true;
    form_.ShowPage(index);
    updating_ = false;
  });
  resize(1100, 760);
  form_.AttachPort(this);
  QCoreApplication::instance()->installEventFilter(this);
}

EditorWindow::~EditorWindow() {
  QCoreApplication::instance()->removeEventFilter(this);
  form_.AttachPort(nullptr);
  // The pages go first, while the window is whole: what their widgets signal
  // as they go still reaches a window with its members.
  std::unique_ptr<QWidget> pages(takeCentralWidget());
}

QWidget* EditorWindow::BuildInformacoes(QWidget& parent) {
  auto* page = new QWidget(&parent);
  page->setObjectName(Text(kInformacoesPage));
  auto* row = new QHBoxLayout(page);
  auto* column = new QVBoxLayout;
  row->addLayout(column, 1);

  const std::vector<ControlDef>& own = form_.Definition().informacoes;
  if (!own.empty()) {
    // The program's own controls in place of the viewer and the memos.
    for (const ControlDef& control : own) AddControl(control, *page, *column);
    column->addStretch(1);
    row->addWidget(BuildSidePanel(*page));
    return page;
  }
  browser_ = new XmlViewer(page);
  QFont memoFont = QFontDatabase::systemFont(QFontDatabase::FixedFont);
  memoFont.setBold(true);
  memo_ = new TextPane(page, kTextMemo, memoFont, QColor(Qt::blue));
  memo_->Full().setStyleSheet(QStringLiteral("color: blue; font-weight: bold;"));
  log_ = new QPlainTextEdit(page);
  log_->setObjectName(kLogMemo);
  log_->setReadOnly(true);
  log_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
  column->addWidget(browser_, 3);
  column->addWidget(memo_, 2);
  column->addWidget(log_, 1);
  row->addWidget(BuildSidePanel(*page));
  // What the form already holds, from before the window existed.
  browser_->Navigate(form_.BrowserPath());
  ShowMemo();
  for (const std::string& line : form_.LogLines()) log_->appendPlainText(Text(line));
  return page;
}

QWidget* EditorWindow::BuildSidePanel(QWidget& parent) {
  const SidePanelDef def = SidePanelOf(form_.Definition());
  auto* panel = new QFrame(&parent);
  panel->setObjectName(QStringLiteral("Panel1"));
  panel->setAutoFillBackground(true);
  QPalette palette = panel->palette();
  palette.setColor(QPalette::Window, Qt::white);
  palette.setColor(QPalette::WindowText, QColor(0x20, 0x20, 0x40));
  panel->setPalette(palette);
  panel->setFixedWidth(def.width);
  auto* layout = new QVBoxLayout(panel);

  for (const PanelItem& item : def.items) {
    switch (item.kind) {
      case PanelItem::Text:
      case PanelItem::Link: {
        auto* label = new QLabel(Text(item.text), panel);
        QFont font = label->font();
        font.setPointSize(item.pointSize);
        font.setBold(item.bold);
        font.setUnderline(item.kind == PanelItem::Link);
        label->setFont(font);
        const std::string color = item.kind == PanelItem::Link ? "#0000ee" : item.color;
        if (!color.empty()) {
          QPalette own = label->palette();
          own.setColor(QPalette::WindowText, QColor(Text(color)));
          label->setPalette(own);
        }
        label->setWordWrap(item.kind == PanelItem::Link);
        if (!item.name.empty()) label->setObjectName(Text(item.name));
        layout->addWidget(label);
        break;
      }
      case PanelItem::Picture: {
        auto* picture = new QLabel(panel);
        if (!item.name.empty()) picture->setObjectName(Text(item.name));
        picture->setPixmap(item.picture == PanelItem::DocumentPicture ? DocumentPicture(item.size)
                                                                      : TruckPicture(item.size));
        layout->addWidget(picture, 0, Qt::AlignHCenter);
        break;
      }
      case PanelItem::Space: layout->addSpacing(item.size); break;
      case PanelItem::Stretch: layout->addStretch(1); break;
    }
  }
  return panel;
}

namespace {

// Page controls, folder trees and file lists take the height a page has to
// spare, and so does a group that holds one.
bool Stretches(const ControlDef& control) {
  switch (control.kind) {
    case ControlKind::Tabs:
    case ControlKind::FileList:
    case ControlKind::FolderTree: return true;
    case ControlKind::Group:
      for (const ControlDef& child : control.children)
        if (child.kind != ControlKind::Group && Stretches(child)) return true;
      return false;
    default: return false;
  }
}

}  // namespace

QWidget* EditorWindow::BuildPage(const ControlDef& page, QWidget& parent) {
  auto* widget = new QWidget(&parent);
  widget->setObjectName(Text(page.caption));
  auto* layout = new QVBoxLayout(widget);
  bool stretches = false;
  for (const ControlDef& control : page.children) stretches = stretches || Stretches(control);
  // A page whose controls keep their height gets the free space below them,
  // or, when it ends in a button row, above that row: the bar stays at the
  // bottom, as on the pages whose nested pages fill the space.
  const bool barAtBottom = !stretches && !page.children.empty() && page.children.back().kind == ControlKind::ButtonRow;
  for (const ControlDef& control : page.children) {
    if (barAtBottom && &control == &page.children.back()) layout->addStretch(1);
    AddControl(control, *widget, *layout);
  }
  if (!stretches && !barAtBottom) layout->addStretch(1);
  return widget;
}

QWidget* EditorWindow::BuildTopPage(const ControlDef& page, QWidget& parent) {
  auto* widget = new QWidget(&parent);
  widget->setObjectName(Text(page.caption));
  auto* layout = new QVBoxLayout(widget);
  // The controls between two button rows are a run. The runs that hold a
  // control that stretches take the free space, or, when none does, the last
  // run, below which the free space lay: those runs scroll. So the page lays
  // out as a page of nested pages does (BuildPage) wherever its content fits,
  // and where it does not, that content scrolls and the button rows stay in
  // sight, instead of the page asking for a window taller than the screen.
  struct Run {
    std::size_t first = 0, end = 0;  // [first, end) of the page's controls
    bool stretches = false;
  };
  std::vector<Run> runs;
  for (std::size_t i = 0; i < page.children.size(); ++i) {
    if (page.children[i].kind == ControlKind::ButtonRow) continue;
    if (runs.empty() || runs.back().end != i) runs.push_back({i, i, false});
    runs.back().end = i + 1;
    runs.back().stretches = runs.back().stretches || Stretches(page.children[i]);
  }
  const bool anyStretches = std::any_of(runs.begin(), runs.end(), [](const Run& r) { return r.stretches; });
  auto scrolls = [&](const Run& run) { return run.stretches || (!anyStretches && &run == &runs.back()); };

  std::size_t i = 0;  // the next control to lay out
  for (const Run& run : runs) {
    if (!scrolls(run)) continue;  // laid out with what stands before the next scrolled run
    for (; i < run.first; ++i) AddControl(page.children[i], *widget, *layout);
    auto* area = new QScrollArea(widget);
    area->setFrameShape(QFrame::NoFrame);
    area->setWidgetResizable(true);
    auto* content = new QWidget(area);
    auto* inner = new QVBoxLayout(content);
    inner->setContentsMargins(0, 0, 0, 0);
    for (; i < run.end; ++i) AddControl(page.children[i], *content, *inner);
    if (!run.stretches) inner->addStretch(1);
    area->setWidget(content);
    // Drawn as the page itself: no frame, no background of its own.
    area->viewport()->setAutoFillBackground(false);
    content->setAutoFillBackground(false);
    layout->addWidget(area, 1);
  }
  for (; i < page.children.size(); ++i) AddControl(page.children[i], *widget, *layout);
  return widget;
}

void EditorWindow::AddControl(const ControlDef& control, QWidget& parent, QBoxLayout& layout) {
  switch (control.kind) {
    case ControlKind::Page: layout.addWidget(BuildPage(control, parent)); break;
    case ControlKind::Tabs: AddTabs(control, parent, layout); break;
    case ControlKind::Grid: AddGrid(control, parent, layout); break;
    case ControlKind::ButtonRow: AddButtonRow(control, parent, layout); break;
    case ControlKind::Button: layout.addWidget(MakeButton(control, parent), 0, Qt::AlignLeft); break;
    case ControlKind::Group: AddGroup(control, parent, layout); break;
    case ControlKind::Edit: AddEdit(control, parent, layout); break;
    case ControlKind::Label: AddLabel(control, parent, layout); break;
    case ControlKind::RadioGroup: AddRadioGroup(control, parent, layout); break;
    case ControlKind::FolderTree: AddFolderTree(control, parent, layout); break;
    case ControlKind::FileList: AddFileList(control, parent, layout); break;
    case ControlKind::Progress: AddProgress(control, parent, layout); break;
  }
}

void EditorWindow::AddTabs(const ControlDef& tabs, QWidget& parent, QBoxLayout& layout) {
  auto* widget = new QTabWidget(&parent);
  int initial = 0;
  for (const ControlDef& page : tabs.children) {
    if (page.caption == tabs.initial) initial = widget->count();
    widget->addTab(BuildPage(page, *widget), Text(page.caption));
  }
  widget->setCurrentIndex(initial);
  layout.addWidget(widget, 1);
}

void EditorWindow::AddGrid(const ControlDef& control, QWidget& parent, QBoxLayout& layout) {
  ValueListGrid& grid = form_.GridByName(control.name);
  auto* view = new GridView(&parent);
  view->setObjectName(Text(control.name));
  auto* model = new GridTableModel(grid, view);
  view->setModel(model);
  view->verticalHeader()->hide();
  view->verticalHeader()->setDefaultSectionSize(view->fontMetrics().height() + 6);
  view->horizontalHeader()->setStretchLastSection(true);
  view->setColumnWidth(0, 170);
  view->setEditTriggers(QAbstractItemView::AllEditTriggers);
  view->setSelectionMode(QAbstractItemView::SingleSelection);
  SizeGrid(*view, grid.RowCount());
  grids_[control.name] = {view, model};
  layout.addWidget(view);
}

void EditorWindow::AddButtonRow(const ControlDef& control, QWidget& parent, QBoxLayout& layout) {
  auto* row = new QHBoxLayout;
  layout.addLayout(row);
  for (const ControlDef& button : control.children) {
    if (button.apart) row->addSpacing(48);
    row->addWidget(MakeButton(button, parent));
  }
  row->addStretch(1);
}

void EditorWindow::AddGroup(const ControlDef& control, QWidget& parent, QBoxLayout& layout) {
  auto* box = new QGroupBox(Text(control.caption), &parent);
  auto* inner = new QHBoxLayout(box);
  for (const ControlDef& child : control.children) AddControl(child, *box, *inner);
  layout.addWidget(box, Stretches(control) ? 1 : 0);
}

void EditorWindow::AddEdit(const ControlDef& control, QWidget& parent, QBoxLayout& layout) {
  auto* edit = new QLineEdit(&parent);
  edit->setObjectName(Text(control.name));
  edit->setMinimumWidth(380);
  const std::string name = control.name;
  connect(edit, &QLineEdit::textEdited, this, [this, name](const QString& text) {
    updating_ = true;
    form_.SetEditText(name, text.toStdString());
    updating_ = false;
  });
  edits_[control.name] = edit;
  layout.addWidget(edit);
  ShowEdit(control.name);
}

void EditorWindow::AddLabel(const ControlDef& control, QWidget& parent, QBoxLayout& layout) {
  auto* label = new QLabel(Text(control.caption), &parent);
  if (control.bold) {
    QFont font = label->font();
    font.setBold(true);
    label->setFont(font);
  }
  if (!control.name.empty()) {
    label->setObjectName(Text(control.name));
    labels_[control.name] = label;
    ShowLabel(control.name);
  }
  layout.addWidget(label);
}

void EditorWindow::AddRadioGroup(const ControlDef& control, QWidget& parent, QBoxLayout& layout) {
  auto* box = new QGroupBox(Text(control.caption), &parent);
  box->setObjectName(Text(control.name));
  auto* inner = new QVBoxLayout(box);
  auto* group = new QButtonGroup(box);
  for (std::size_t i = 0; i < control.items.size(); ++i) {
    auto* choice = new QRadioButton(Text(control.items[i]), box);
    choice->setObjectName(Text(control.name + "_" + std::to_string(i)));
    group->addButton(choice, static_cast<int>(i));
    inner->addWidget(choice);
  }
  const std::string name = control.name;
  connect(group, &QButtonGroup::idClicked, this, [this, name](int id) {
    updating_ = true;
    form_.SetRadioIndex(name, id);
    updating_ = false;
  });
  radios_[control.name] = group;
  layout.addWidget(box);
  ShowRadio(control.name);
}

void EditorWindow::AddFolderTree(const ControlDef& control, QWidget& parent, QBoxLayout& layout) {
  auto* tree = new QTreeView(&parent);
  tree->setObjectName(Text(control.name));
  auto* fs = new QFileSystemModel(tree);
  fs->setFilter(QDir::AllDirs | QDir::NoDotAndDotDot);
  fs->setRootPath(QStringLiteral("/"));
  tree->setModel(fs);
  for (int column = 1; column < fs->columnCount(); ++column) tree->hideColumn(column);
  tree->setHeaderHidden(true);  // folders only, one column: a caption would say nothing
  const std::string name = control.name;
  connect(tree, &QTreeView::clicked, this, [this, name, fs](const QModelIndex& index) {
    form_.SetFolder(name, PathOf(fs->filePath(index)));
  });
  // The model reads and sorts folders in the background: each folder on
  // the way to the current one moves it as it arrives, so it is brought
  // into sight again (RevealFolder leaves a folder already in sight alone).
  auto onTheWay = [this, name, fs](const QModelIndex& folder) {
    const QString loaded = fs->filePath(folder);
    const QString current = PathText(form_.FolderOf(name));
    if (!folder.isValid() || current == loaded || current.startsWith(loaded.endsWith('/') ? loaded : loaded + '/'))
      RevealFolder(name);
  };
  connect(fs, &QFileSystemModel::directoryLoaded, this,
          [fs, onTheWay](const QString& loaded) { onTheWay(fs->index(loaded)); });
  connect(fs, &QAbstractItemModel::rowsInserted, this, [onTheWay](const QModelIndex& folder) { onTheWay(folder); });
  connect(fs, &QAbstractItemModel::layoutChanged, this, [this, name] { RevealFolder(name); });
  folderTrees_[control.name] = {tree, fs};
  layout.addWidget(tree, 1);
  ShowFileList(control.name);
}

void EditorWindow::AddFileList(const ControlDef& control, QWidget& parent, QBoxLayout& layout) {
  auto* list = new QListWidget(&parent);
  list->setObjectName(Text(control.name));
  list->setSelectionMode(control.multiSelect ? QAbstractItemView::ExtendedSelection
                                             : QAbstractItemView::SingleSelection);
  const std::string name = control.name;
  connect(list, &QListWidget::itemSelectionChanged, this, [this, name, list] {
    if (updating_) return;
    FileListState& state = form_.FileListByName(name);
    for (int i = 0; i < list->count(); ++i)
      state.Select(static_cast<std::size_t>(i), list->item(i)->isSelected());
  });
  fileLists_[control.name] = list;
  layout.addWidget(list, 1);
  ShowFileList(control.name);
}

void EditorWindow::AddProgress(const ControlDef& control, QWidget& parent, QBoxLayout& layout) {
  auto* bar = new QProgressBar(&parent);
  bar->setObjectName(Text(control.name));
  progress_[control.name] = bar;
  layout.addWidget(bar);
  ShowProgress(control.name);
}

QPushButton* EditorWindow::MakeButton(const ControlDef& button, QWidget& parent) {
  auto* push = new QPushButton(Text(button.caption), &parent);
  push->setObjectName(Text(button.name));
  if (button.bold) {
    QFont font = push->font();
    font.setBold(true);
    push->setFont(font);
  }
  // Never narrower than its caption: a window made small cuts none short.
  push->setMinimumWidth(std::max(110, push->sizeHint().width()));
  const std::string name = button.name;
  connect(push, &QPushButton::clicked, this, [this, name] { RunAction(name); });
  return push;
}

void EditorWindow::RunAction(const std::string& button) {
  if (busy_) return;
  busy_ = true;
  QGuiApplication::setOverrideCursor(Qt::WaitCursor);
  form_.Click(button);
  // What the user clicked or typed while the action ran reaches eventFilter
  // now, and is dropped rather than run once the action is over.
  QCoreApplication::processEvents();
  QGuiApplication::restoreOverrideCursor();
  busy_ = false;
}

namespace {

bool IsUserInput(QEvent::Type type) {
  switch (type) {
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
    case QEvent::MouseButtonDblClick:
    case QEvent::KeyPress:
    case QEvent::KeyRelease:
    case QEvent::Shortcut:
    case QEvent::ShortcutOverride:
    case QEvent::Wheel:
    case QEvent::TouchBegin:
    case QEvent::TouchUpdate:
    case QEvent::TouchEnd: return true;
    default: return false;
  }
}

}  // namespace

bool EditorWindow::eventFilter(QObject* watched, QEvent* event) {
  if (busy_ && IsUserInput(event->type())) {
    // Only this window's own widgets wait; the dialogs an action opens take input.
    if (const auto* widget = qobject_cast<QWidget*>(watched); widget != nullptr && widget->window() == this) return true;
  }
  return QMainWindow::eventFilter(watched, event);
}

void EditorWindow::Changed(FormPart part, const std::string& name) {
  switch (part) {
    case FormPart::Page:
      if (!updating_) {
        updating_ = true;
        pages_->setCurrentIndex(form_.CurrentPage());
        updating_ = false;
      }
      break;
    case FormPart::Grid: ShowGrid(name); break;
    case FormPart::Edit: ShowEdit(name); break;
    case FormPart::Label: ShowLabel(name); break;
    case FormPart::Radio: ShowRadio(name); break;
    // A page 0 of the program's own has no viewer and no memos to show them.
    case FormPart::Log:
      if (log_ != nullptr && !form_.LogLines().empty()) log_->appendPlainText(Text(form_.LogLines().back()));
      break;
    case FormPart::Memo: ShowMemo(); break;
    case FormPart::Browser:
      if (browser_ != nullptr) browser_->Navigate(form_.BrowserPath());
      break;
    case FormPart::Progress: ShowProgress(name); break;
    case FormPart::FileList: ShowFileList(name); break;
  }
}

void EditorWindow::ShowGrid(const std::string& name) {
  const auto it = grids_.find(name);
  if (it == grids_.end()) return;
  auto [view, model] = it->second;
  model->Reload();
  // A row the form added (a key a cell row adds) is in sight as the others are.
  SizeGrid(*view, form_.GridByName(name).RowCount());
}

void EditorWindow::ShowMemo() {
  if (memo_ == nullptr) return;
  const std::string& text = form_.MemoText();
  if (text.size() > kShownInFullUpTo)
    memo_->ShowLarge(std::make_shared<const ShownLines>(TextLines(form_.SharedMemoText())));
  else
    memo_->ShowFull(Text(text));
}

void EditorWindow::ShowEdit(const std::string& name) {
  if (updating_) return;
  if (const auto it = edits_.find(name); it != edits_.end()) it->second->setText(Text(form_.EditText(name)));
}

void EditorWindow::ShowLabel(const std::string& name) {
  if (const auto it = labels_.find(name); it != labels_.end()) it->second->setText(Text(form_.LabelText(name)));
}

void EditorWindow::ShowRadio(const std::string& name) {
  if (updating_) return;
  const auto it = radios_.find(name);
  if (it == radios_.end()) return;
  QButtonGroup* group = it->second;
  const int index = form_.RadioIndex(name);
  // Exclusive groups cannot uncheck their last button: let go while none is chosen.
  group->setExclusive(false);
  for (QAbstractButton* button : group->buttons()) button->setChecked(group->id(button) == index);
  group->setExclusive(true);
}

void EditorWindow::ShowFileList(const std::string& name) {
  if (folderTrees_.contains(name)) {
    RevealFolder(name);
    return;
  }
  const auto it = fileLists_.find(name);
  if (it == fileLists_.end()) return;
  QListWidget* list = it->second;
  const FileListState& state = form_.FileListByName(name);
  updating_ = true;
  list->clear();
  for (std::size_t i = 0; i < state.Files().size(); ++i) {
    list->addItem(Text(state.Files()[i]));
    list->item(static_cast<int>(i))->setSelected(state.Selected(i));
  }
  updating_ = false;
}

void EditorWindow::RevealFolder(const std::string& name) {
  auto [tree, fs] = folderTrees_.at(name);
  const QModelIndex index = fs->index(PathText(form_.FolderOf(name)));
  if (!index.isValid()) return;
  tree->selectionModel()->setCurrentIndex(index, QItemSelectionModel::ClearAndSelect);
  if (!tree->viewport()->rect().contains(tree->visualRect(index)))
    tree->scrollTo(index, QAbstractItemView::PositionAtCenter);
}

void EditorWindow::ShowProgress(const std::string& name) {
  const auto it = progress_.find(name);
  if (it == progress_.end()) return;
  QProgressBar* bar = it->second;
  const ProgressState& p = form_.ProgressByName(name);
  if (p.busy) {
    bar->setRange(0, 0);  // Qt's busy bar
  } else {
    bar->setRange(p.minimum, p.maximum);
    bar->setValue(p.position);
  }
  // The action that moves the bar holds the event loop until it ends (a
  // signing may take seconds a file): the bar is drawn now, not then.
  if (busy_) bar->repaint();
}

namespace {

// Qt opens its file dialog at about 640x410 with columns as wide as English
// needs, so that "Data de modificação", a size and a date in Portuguese read
// cut short. It opens at 80 % of the screen instead, at most 1000x640, the
// name taking the width the other columns leave and those as wide as what
// they show.
void ShowColumnsWhole(QFileDialog& dialog, const QWidget* parent) {
  const QRect area = platform::qt::DialogScreen(parent)->availableGeometry();
  dialog.resize(std::min(1000, area.width() * 4 / 5), std::min(640, area.height() * 4 / 5));
  auto* list = dialog.findChild<QTreeView*>(QStringLiteral("treeView"));
  if (list == nullptr) return;
  QHeaderView* header = list->header();
  header->setStretchLastSection(false);
  header->setSectionResizeMode(0, QHeaderView::Stretch);
  for (int column = 1; column < header->count(); ++column)
    header->setSectionResizeMode(column, QHeaderView::ResizeToContents);
}

std::optional<std::filesystem::path> RunFileDialog(QWidget* parent, const char* objectName, bool save,
                                                   const FileDialogRequest& request) {
  QFileDialog dialog(parent);
  dialog.setObjectName(objectName);
  dialog.setOption(QFileDialog::DontUseNativeDialog);
  dialog.setProxyModel(new FileDialogColumns(&dialog));  // the dialog's child: it goes with the dialog
  dialog.setAcceptMode(save ? QFileDialog::AcceptSave : QFileDialog::AcceptOpen);
  dialog.setFileMode(save ? QFileDialog::AnyFile : QFileDialog::ExistingFile);
  QStringList filters;
  for (const std::string& f : NameFilters(request.options.filter)) filters << Text(f);
  if (!filters.isEmpty()) dialog.setNameFilters(filters);
  const std::string suffix = DefaultSuffix(request.options.defaultExtension);
  if (!suffix.empty()) dialog.setDefaultSuffix(Text(suffix));
  if (!request.options.startFolder.empty()) dialog.setDirectory(Text(request.options.startFolder));
  if (!request.options.title.empty()) dialog.setWindowTitle(Text(request.options.title));
  if (!request.proposedName.empty()) dialog.selectFile(Text(request.proposedName));
  ShowColumnsWhole(dialog, parent);
  if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return std::nullopt;
  return PathOf(dialog.selectedFiles().front());
}

}  // namespace

std::optional<std::filesystem::path> EditorWindow::AskSaveFileName(const FileDialogRequest& request) {
  return RunFileDialog(this, kSaveDialogName, true, request);
}

std::optional<std::filesystem::path> EditorWindow::AskOpenFileName(const FileDialogRequest& request) {
  return RunFileDialog(this, kOpenDialogName, false, request);
}

void EditorWindow::ShowMessage(platform::MessageKind kind, const std::string& text) {
  platform::MessageRequest request;
  request.kind = kind;
  request.text = text;
  request.caption = platform::DefaultCaption();
  platform::qt::RunMessageBox(request, this);
}

}  // namespace mdfe::editor::qt
