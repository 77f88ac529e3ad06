// Fenstrau, the receipt query builder.
#include "editor/template/qt/run_editor.h"
#include "messages/fenstrau/tform1.h"

int main(int argc, char** argv) {
  return mdfe::editor::qt::RunEditorProgram(argc, argv, mdfe::editor::fenstrau::MakeFenstrauForm);
}
