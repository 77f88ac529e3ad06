// Rivostag, the builder of the closing event's detail (evEncMDFe).
#include "events/rivostag/tform1.h"
#include "editor/template/qt/run_editor.h"

int main(int argc, char** argv) {
  return mdfe::editor::qt::RunEditorProgram(argc, argv, mdfe::editor::rivostag::MakeRivostagForm);
}
