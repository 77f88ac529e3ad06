// The state of the folder tree, file list and progress bar that the batch
// and query builders put on their pages.
#pragma once

#include <cstddef>
#include <filesystem>
#include <string>
#include <vector>

namespace mdfe::editor {

// The regular files of one folder, by name in byte order, and which are selected.
class FileListState {
public:
  explicit FileListState(bool multiSelect) : multiSelect_(multiSelect) {}

  // Lists `folder` again; the selection is dropped. An unreadable folder lists nothing.
  void SetFolder(const std::filesystem::path& folder);
  // Lists the folder again; the files selected before that are still there stay selected.
  void Reread();
  const std::vector<std::string>& Files() const { return files_; }

  // Selects or deselects row `row` (a single-selection list deselects the others).
  void Select(std::size_t row, bool selected = true);
  bool Selected(std::size_t row) const { return row < selected_.size() && selected_[row]; }
  std::size_t SelectedCount() const;
  // The selected files as full paths, in list order.
  std::vector<std::filesystem::path> SelectedPaths() const;

private:
  bool multiSelect_;
  std::filesystem::path folder_;
  std::vector<std::string> files_;
  std::vector<bool> selected_;
};

struct ProgressState {
  int minimum = 0;
  int maximum = 100;
  int position = 0;
  int step = 10;
  // Working on a step of unknown length (a document being signed): the bar
  // shows that it is busy instead of the count. A step ends it.
  bool busy = false;
};

}  // namespace mdfe::editor
