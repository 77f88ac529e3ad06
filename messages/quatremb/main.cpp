// Quatremb, the not-closed MDF-e query builder.
#include "editor/template/qt/run_editor.h"
#include "messages/quatremb/tform1.h"

int main(int argc, char** argv) {
  return mdfe::editor::qt::RunEditorProgram(argc, argv, mdfe::editor::quatremb::MakeQuatrembForm);
}
