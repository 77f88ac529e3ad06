// Ospelvat, the builder of the DF-e inclusion event's detail (evIncDFeMDFe).
#include "events/ospelvat/tform1.h"
#include "editor/template/qt/run_editor.h"

int main(int argc, char** argv) {
  return mdfe::editor::qt::RunEditorProgram(argc, argv, mdfe::editor::ospelvat::MakeOspelvatForm);
}
