// Lisprand, the DF-e query builder.
#include "editor/template/qt/run_editor.h"
#include "messages/lisprand/tform1.h"

int main(int argc, char** argv) {
  return mdfe::editor::qt::RunEditorProgram(argc, argv, mdfe::editor::lisprand::MakeLisprandForm);
}
