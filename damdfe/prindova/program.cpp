// The printing program's form as the program makes it: every print opens the
// print preview, from which the user prints or saves a PDF.
#include <memory>

#include "damdfe/prindova/tform1.h"
#include "platform/report/qt/printer_output.h"
#include "platform/report/rv_project.h"

namespace mdfe::editor::prindova {

std::unique_ptr<EditorForm> MakePrindovaForm() {
  return std::make_unique<TForm1>(
      platform::report::ProjectsPrintingTo(std::make_shared<platform::report::qt::PreviewOutput>()));
}

}  // namespace mdfe::editor::prindova
