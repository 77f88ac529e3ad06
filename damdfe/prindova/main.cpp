// Prindova, the DAMDFE printing program.
#include "damdfe/prindova/tform1.h"
#include "editor/template/qt/run_editor.h"

int main(int argc, char** argv) {
  return mdfe::editor::qt::RunEditorProgram(argc, argv, mdfe::editor::prindova::MakePrindovaForm);
}
