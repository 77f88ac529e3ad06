/*
 * Lists a folder's regular files, sorted, with a selection flag kept for each row in a vector of
 * the same length. SetFolder rebuilds both and clears the selection, Reread keeps it by file name,
 * and Select holds a single-selection list to one row.
 */
#include "editor/template/list_controls.h"

#include <algorithm>
#include <set>
#include <system_error>

namespace mdfe::editor {

void FileListState::SetFolder(const std::filesystem::path& folder) {
  folder_ = folder;
  files_.clear();
  std::error_code ec;
  // A listing error ends the loop, keeping whatever names were read before it.
  for (std::filesystem::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
    std::error_code typeError;
    if (it->is_regular_file(typeError)) files_.push_back(it->path().filename().string());
  }
  // Sorting compares the bytes, so "B.xml" comes before "a.xml".
  std::sort(files_.begin(), files_.end());
  selected_.assign(files_.size(), false);
}

void FileListState::Reread() {
  // Remembered by name, because new or removed files shift the rows.
  std::set<std::string> selected;
  for (std::size_t i = 0; i < files_.size(); ++i)
    if (selected_[i]) selected.insert(files_[i]);
  SetFolder(folder_);
  for (std::size_t i = 0; i < files_.size(); ++i) selected_[i] = selected.contains(files_[i]);
}

void FileListState::Select(std::size_t row, bool selected) {
  if (row >= selected_.size()) return;
  // Only selecting clears the other rows, so deselecting one row leaves the rest as they were.
  if (selected && !multiSelect_) std::fill(selected_.begin(), selected_.end(), false);
  selected_[row] = selected;
}

std::size_t FileListState::SelectedCount() const {
  return static_cast<std::size_t>(std::count(selected_.begin(), selected_.end(), true));
}

std::vector<std::filesystem::path> FileListState::SelectedPaths() const {
  std::vector<std::filesystem::path> paths;
  for (std::size_t i = 0; i < files_.size(); ++i)
    if (selected_[i]) paths.push_back(folder_ / files_[i]);
  return paths;
}

}  // namespace mdfe::editor
