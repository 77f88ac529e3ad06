// What the form logic needs from a window: to be told what changed, and to
// ask the user through dialogs. The Qt shell implements it over its widgets;
// tests implement it with scripted answers.
#pragma once

#include <filesystem>
#include <optional>
#include <string>

#include "editor/template/form_definition.h"
#include "platform/dialogs/dialog_port.h"

namespace mdfe::editor {

// The part of the form that changed; `name` says which control where there
// are several (a grid, an edit box, a label, a radio group, a file list, a
// progress bar).
enum class FormPart { Page, Grid, Edit, Label, Radio, Log, Memo, Browser, Progress, FileList };

struct FileDialogRequest {
  std::string proposedName;  // save dialog: the file name offered
  FileDialogDef options;
};

class FormPort {
public:
  virtual ~FormPort() = default;

  // The form changed; the view reads that part of the form again.
  virtual void Changed(FormPart part, const std::string& name) = 0;

  // A modal save or open dialog; nothing when the user cancels.
  virtual std::optional<std::filesystem::path> AskSaveFileName(const FileDialogRequest& request) = 0;
  virtual std::optional<std::filesystem::path> AskOpenFileName(const FileDialogRequest& request) = 0;

  // A modal message box. Errors that escape an action come here too, as the
  // application's error box.
  virtual void ShowMessage(platform::MessageKind kind, const std::string& text) = 0;
};

}  // namespace mdfe::editor
