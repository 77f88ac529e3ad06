// Cravenol, the MDF-e batch builder.
#include "editor/template/qt/run_editor.h"
#include "messages/cravenol/tform1.h"

int main(int argc, char** argv) {
  return mdfe::editor::qt::RunEditorProgram(argc, argv, mdfe::editor::cravenol::MakeCravenolForm);
}
