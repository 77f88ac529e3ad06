// Tolventa, the builder of the cancellation event's detail (evCancMDFe).
#include "events/tolventa/tform1.h"
#include "editor/template/qt/run_editor.h"

int main(int argc, char** argv) {
  return mdfe::editor::qt::RunEditorProgram(argc, argv, mdfe::editor::tolventa::MakeTolventaForm);
}
