// Pruvinel, the service status query builder.
#include "editor/template/qt/run_editor.h"
#include "messages/pruvinel/tform1.h"

int main(int argc, char** argv) {
  return mdfe::editor::qt::RunEditorProgram(argc, argv, mdfe::editor::pruvinel::MakePruvinelForm);
}
