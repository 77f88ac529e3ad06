// The batch builder's window: the "Informações" page of the template, the
// request page with the batch cells, the folder tree, the file list, the
// three file actions and the progress bar, and the response page with the
// grids of a reception reply.
#pragma once

#include "editor/template/form_definition.h"

namespace mdfe::editor::cravenol {

// Names of the controls the handlers work with.
inline constexpr const char* kBatchGrid = "ValueListEditor76";
inline constexpr const char* kFolderTree = "DirectoryListBox1";
inline constexpr const char* kFileList = "FileListBox1";
inline constexpr const char* kProgressBar = "ProgressBar1";
inline constexpr const char* kResponseGrid = "ValueListEditor1";
inline constexpr const char* kReceiptGrid = "ValueListEditor77";

// The template's "Limpar Campos", under the name both clear buttons run:
// Button2Click and Button5Click are this program's own file actions.
inline constexpr const char* kClearFieldsHandler = "Button14Click";

EditorDefinition CravenolDefinition();

}  // namespace mdfe::editor::cravenol
