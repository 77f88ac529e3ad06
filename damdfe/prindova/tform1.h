// The printing program's main window, without its toolkit: the five steps
// of PrindovaDefinition and the handlers of its three buttons. Which file
// each step chose is kept apart from the label that shows it, so that a
// caption is never taken for a file name.
#pragma once

#include <memory>
#include <optional>
#include <string>

#include "damdfe/prindova/print_steps.h"
#include "editor/template/editor_form.h"
#include "platform/report/report_project.h"

namespace mdfe::editor::prindova {

class TForm1 : public EditorForm {
public:
  // Every print goes through a project `makeProject` makes (the program's
  // prints to the print preview).
  explicit TForm1(platform::report::ReportProjectFactory makeProject);

  // Step 3: the MDF-e file, through OpenDialog1 in the folder of the running
  // program. Cancelled: nothing changes.
  void Button1Click();
  // Step 4: the logo, through OpenPictureDialog1 in the same folder.
  void Button2Click();
  // Step 5: checks both files and prints; a refusal or a failed print ends in
  // a message box.
  void Button4Click();

  // What the five steps hold now.
  damdfe::DamdfeChoices Choices() const;

private:
  void Choose(const FileDialogDef& dialog, std::optional<std::u16string>& file, const char* label);

  platform::report::ReportProjectFactory makeProject_;
  std::optional<std::u16string> xmlFile_;
  std::optional<std::u16string> logoFile_;
};

// The program's form, printing to the print preview (program.cpp).
std::unique_ptr<EditorForm> MakePrindovaForm();

}  // namespace mdfe::editor::prindova
