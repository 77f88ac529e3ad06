// Gavolind, the builder of the event message eventoMDFe.
#include "events/gavolind/tform1.h"
#include "editor/template/qt/run_editor.h"

int main(int argc, char** argv) {
  return mdfe::editor::qt::RunEditorProgram(argc, argv, mdfe::editor::gavolind::MakeGavolindForm);
}
