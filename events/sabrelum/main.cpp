// Sabrelum, the builder of the driver inclusion event's detail (evIncCondutorMDFe).
#include "events/sabrelum/tform1.h"
#include "editor/template/qt/run_editor.h"

int main(int argc, char** argv) {
  return mdfe::editor::qt::RunEditorProgram(argc, argv, mdfe::editor::sabrelum::MakeSabrelumForm);
}
