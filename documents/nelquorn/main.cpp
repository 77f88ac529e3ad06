// Nelquorn, the rail modal editor.
#include "documents/nelquorn/tform1.h"
#include "editor/template/qt/run_editor.h"

int main(int argc, char** argv) {
  return mdfe::editor::qt::RunEditorProgram(argc, argv, mdfe::editor::nelquorn::MakeNelquornForm);
}
