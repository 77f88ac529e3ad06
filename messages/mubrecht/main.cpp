// Mubrecht, the MDF-e status query builder.
#include "editor/template/qt/run_editor.h"
#include "messages/mubrecht/tform1.h"

int main(int argc, char** argv) {
  return mdfe::editor::qt::RunEditorProgram(argc, argv, mdfe::editor::mubrecht::MakeMubrechtForm);
}
