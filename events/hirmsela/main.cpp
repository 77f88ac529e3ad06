// Hirmsela, the builder of the payment-of-operation event's detail (evPagtoOperMDFe).
#include "events/hirmsela/tform1.h"
#include "editor/template/qt/run_editor.h"

int main(int argc, char** argv) {
  return mdfe::editor::qt::RunEditorProgram(argc, argv, mdfe::editor::hirmsela::MakeHirmselaForm);
}
