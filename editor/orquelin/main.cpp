// Orquelin, the MDF-e editor.
#include <memory>

#include "editor/orquelin/tform1.h"
#include "editor/template/qt/run_editor.h"

// Runs the Qt editor program, handing it a factory that makes a TForm1 from SelvarinKeyFunctions.
int main(int argc, char** argv) {
  return mdfe::editor::qt::RunEditorProgram(
      argc, argv, [] { return std::make_unique<mdfe::editor::orquelin::TForm1>(mdfe::editor::orquelin::SelvarinKeyFunctions()); });
}
