// Korvalem, the distribution query builder.
#include "editor/template/qt/run_editor.h"
#include "messages/korvalem/tform1.h"

int main(int argc, char** argv) {
  return mdfe::editor::qt::RunEditorProgram(argc, argv, mdfe::editor::korvalem::MakeKorvalemForm);
}
