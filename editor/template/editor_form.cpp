/*
 * Builds the toolkit-free state of an editor window from its definition and carries out the
 * lookups, setters and dialogs the header declares. The constructor turns each control of the
 * "Informações" controls and of the pages into an entry in a per-kind map (grids go in a deque),
 * points each folder tree at the current folder, then registers the template's save and clear
 * handlers. Each setter changes the state first and then calls Notify, which tells the port, if
 * one is attached, which part and name changed. Click finds a button, runs its handler by name,
 * and shows any std::exception as an error message.
 */
#include "editor/template/editor_form.h"

#include <exception>
#include <stdexcept>
#include <utility>

#include "editor/template/document_text.h"
#include "platform/files/files.h"

namespace mdfe::editor {

namespace {

// What EditText answers for a name with no edit box; it is static, so the returned reference
// outlives the call.
const std::string kEmpty;

// Heterogeneous lookup through std::less<> finds the name without building a string; a missing
// name raises std::out_of_range naming the kind, such as "label X is not on the form".
template <class Map>
auto& Lookup(Map& map, std::string_view name, const char* what) {
  const auto it = map.find(name);
  if (it == map.end()) throw std::out_of_range(std::string(what) + " " + std::string(name) + " is not on the form");
  return it->second;
}

}  // namespace

EditorForm::EditorForm(EditorDefinition definition) : definition_(std::move(definition)) {
  AddControls(definition_.informacoes);
  AddControls(definition_.pages);
  // Folder trees start in the program's current folder and list it at once.
  for (auto& [name, folder] : folders_) {
    // The error_code overload answers an empty path instead of throwing out of the constructor
    // when the current folder cannot be read.
    std::error_code ec;
    SetFolder(name, std::filesystem::current_path(ec));
  }
  currentPage_ = definition_.startPage;
  // These come after the controls; a derived form's constructor runs later, so its RegisterHandler
  // under the same name replaces them.
  RegisterHandler(kSaveHandler, [this] { SaveDocument(); });
  RegisterHandler(kClearHandler, [this] { ClearFields(); });
}

EditorForm::~EditorForm() = default;

// Makes the state of every control the definition names, in its order.
void EditorForm::AddControls(const std::vector<ControlDef>& controls) {
  ForEachControl(controls, [this](const ControlDef& c, int) {
    switch (c.kind) {
      case ControlKind::Grid:
        // A deque keeps earlier grids at their addresses as more are added; each grid's change is
        // reported under its name.
        grids_.emplace_back(c.name, c.rows)
            .OnChange([this](const ValueListGrid& g, std::size_t) { Notify(FormPart::Grid, g.Name()); });
        break;
      case ControlKind::Edit: edits_.emplace(c.name, std::string()); break;
      case ControlKind::Label:
        // Labels without a name are not kept, so LabelText cannot reach them.
        if (!c.name.empty()) labels_.emplace(c.name, c.caption);
        break;
      case ControlKind::RadioGroup: {
        // A selection outside the items, such as 3 with three items, starts the group with no
        // choice (-1).
        const bool valid = c.selected >= 0 && c.selected < static_cast<int>(c.items.size());
        radios_.emplace(c.name, RadioState{c.items, valid ? c.selected : -1});
        break;
      }
      case ControlKind::FileList: fileLists_.emplace(c.name, FileListState(c.multiSelect)); break;
      // The tree holds its current folder (empty until the constructor's SetFolder) and the name
      // of the file list it drives.
      case ControlKind::FolderTree: folders_.emplace(c.name, std::make_pair(std::filesystem::path(), c.target)); break;
      case ControlKind::Progress: progress_.emplace(c.name, ProgressState()); break;
      // Pointers into definition_'s control vectors, which the form owns for its whole life.
      case ControlKind::Button: buttons_.push_back(&c); break;
      default: break;
    }
  });
}

void EditorForm::Notify(FormPart part, const std::string& name) {
  if (port_ != nullptr) port_->Changed(part, name);
}

ValueListGrid& EditorForm::GridByName(std::string_view name) {
  // Reuses the const search, so both overloads find the same grid and raise alike.
  return const_cast<ValueListGrid&>(std::as_const(*this).GridByName(name));
}

const ValueListGrid& EditorForm::GridByName(std::string_view name) const {
  // Searched in window order; the first grid with that name is answered.
  for (const ValueListGrid& grid : grids_)
    if (grid.Name() == name) return grid;
  throw std::out_of_range("grid " + std::string(name) + " is not on the form");
}

const std::string& EditorForm::EditText(std::string_view name) const {
  const auto it = edits_.find(name);
  return it == edits_.end() ? kEmpty : it->second;
}

void EditorForm::SetEditText(std::string_view name, std::string text) {
  std::string& edit = Lookup(edits_, name, "edit box");
  edit = std::move(text);
  Notify(FormPart::Edit, std::string(name));
}

const std::string& EditorForm::LabelText(std::string_view name) const {
  const auto it = labels_.find(name);
  if (it == labels_.end()) throw std::out_of_range("label " + std::string(name) + " is not on the form");
  return it->second;
}

void EditorForm::SetLabelText(std::string_view name, std::string text) {
  Lookup(labels_, name, "label") = std::move(text);
  Notify(FormPart::Label, std::string(name));
}

int EditorForm::RadioIndex(std::string_view name) const {
  const auto it = radios_.find(name);
  if (it == radios_.end()) throw std::out_of_range("radio group " + std::string(name) + " is not on the form");
  return it->second.index;
}

void EditorForm::SetRadioIndex(std::string_view name, int index) {
  RadioState& radio = Lookup(radios_, name, "radio group");
  // Like the constructor, an index below 0 or at or past the item count clears the selection to -1
  // instead of raising.
  radio.index = index >= 0 && index < static_cast<int>(radio.items.size()) ? index : -1;
  Notify(FormPart::Radio, std::string(name));
}

const std::vector<std::string>& EditorForm::RadioItems(std::string_view name) const {
  const auto it = radios_.find(name);
  if (it == radios_.end()) throw std::out_of_range("radio group " + std::string(name) + " is not on the form");
  return it->second.items;
}

FileListState& EditorForm::FileListByName(std::string_view name) { return Lookup(fileLists_, name, "file list"); }

const std::filesystem::path& EditorForm::FolderOf(std::string_view folderTree) const {
  const auto it = folders_.find(folderTree);
  static const std::filesystem::path kNone;
  return it == folders_.end() ? kNone : it->second.first;
}

void EditorForm::SetFolder(std::string_view folderTree, const std::filesystem::path& folder) {
  // Lookup runs first, so an unknown tree raises before anything changes or is notified.
  auto& [current, target] = Lookup(folders_, folderTree, "folder tree");
  current = folder;
  Notify(FormPart::FileList, std::string(folderTree));
  // A target that names no file list is skipped without error; otherwise that list moves to the
  // same folder and is notified too.
  if (const auto it = fileLists_.find(target); it != fileLists_.end()) {
    it->second.SetFolder(folder);
    Notify(FormPart::FileList, target);
  }
}

void EditorForm::RereadFolder(std::string_view folderTree) {
  // The folder itself stays as it is; only the driven list reads it again.
  const std::string& target = Lookup(folders_, folderTree, "folder tree").second;
  if (const auto it = fileLists_.find(target); it != fileLists_.end()) {
    it->second.Reread();
    Notify(FormPart::FileList, target);
  }
}

const ProgressState& EditorForm::ProgressByName(std::string_view name) const {
  return Lookup(progress_, name, "progress bar");
}

void EditorForm::SetProgress(std::string_view name, const ProgressState& state) {
  Lookup(progress_, name, "progress bar") = state;
  Notify(FormPart::Progress, std::string(name));
}

void EditorForm::StepProgress(std::string_view name) {
  ProgressState& p = Lookup(progress_, name, "progress bar");
  // Clamped at the maximum: position 90, step 20, maximum 100 gives 100.
  p.position += p.step;
  if (p.position > p.maximum) p.position = p.maximum;
  p.busy = false;
  Notify(FormPart::Progress, std::string(name));
}

std::string EditorForm::PageCaption(int index) const {
  // Page 0 is the fixed page, so index i reads pages[i - 1]; index 2 gives pages[1], and an index
  // out of range gives an empty caption.
  if (index == 0) return kInformacoesPage;
  if (index < 0 || index >= PageCount()) return {};
  return definition_.pages[static_cast<std::size_t>(index - 1)].caption;
}

void EditorForm::ShowPage(int index) {
  // An index out of range is ignored and nothing is notified.
  if (index < 0 || index >= PageCount()) return;
  currentPage_ = index;
  Notify(FormPart::Page);
}

void EditorForm::RegisterHandler(std::string name, Handler handler) { handlers_[std::move(name)] = std::move(handler); }

const ControlDef* EditorForm::FindButton(std::string_view name) const {
  for (const ControlDef* b : buttons_)
    if (b->name == name) return b;
  return nullptr;
}

void EditorForm::Click(std::string_view buttonName) {
  const ControlDef* button = FindButton(buttonName);
  // An unknown button raises, but a handler name with nothing registered under it does nothing in
  // RunHandler.
  if (button == nullptr) throw std::out_of_range("button " + std::string(buttonName) + " is not on the form");
  RunHandler(button->handler);
}

void EditorForm::RunHandler(std::string_view handler) {
  try {
    if (const auto it = handlers_.find(handler); it != handlers_.end()) it->second();
  } catch (const std::exception& e) {
    ShowMessage(platform::MessageKind::Error, e.what());
  }
}

std::optional<std::filesystem::path> EditorForm::AskOpenFileName() { return AskOpenFileName(definition_.openDialog); }

std::optional<std::filesystem::path> EditorForm::AskOpenFileName(const FileDialogDef& options) {
  // Without a port the dialog counts as cancelled.
  if (port_ == nullptr) return std::nullopt;
  return port_->AskOpenFileName(FileDialogRequest{{}, options});
}

std::optional<std::filesystem::path> EditorForm::AskSaveFileName(const std::string& proposedName) {
  if (port_ == nullptr) return std::nullopt;
  return port_->AskSaveFileName(FileDialogRequest{proposedName, definition_.saveDialog});
}

void EditorForm::ShowMessage(platform::MessageKind kind, const std::string& text) {
  if (port_ != nullptr) port_->ShowMessage(kind, text);
}

void EditorForm::NavigateBrowser(const std::filesystem::path& path) {
  browserPath_ = path;
  Notify(FormPart::Browser, kBrowser);
}

void EditorForm::LoadMemoFromFile(const std::filesystem::path& path) {
  // The memo gets a new shared string each time, so a view still holding the previous
  // SharedMemoText keeps the old text.
  memoText_ = std::make_shared<const std::string>(DocumentText(platform::ReadWholeFile(path)));
  Notify(FormPart::Memo, kTextMemo);
}

}  // namespace mdfe::editor
