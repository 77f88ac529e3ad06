// Development tool: renders every page of the MDF-e editor's window to PNG
// files in the folder given as the only argument (tools/render-editor-pages.sh).
#include <QApplication>

#include <cstdio>
#include <exception>

#include "editor/orquelin/orquelin_definition.h"
#include "editor/template/editor_form.h"
#include "editor/template/qt/editor_window.h"
#include "editor/template/qt/page_renderer.h"

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: %s OUTPUT-FOLDER\n", argv[0]);
    return 2;
  }
  QApplication application(argc, argv);
  mdfe::editor::EditorForm form(mdfe::editor::orquelin::OrquelinDefinition());
  mdfe::editor::qt::EditorWindow window(form);
  window.resize(1280, 860);
  window.show();
  try {
    for (const auto& file : mdfe::editor::qt::RenderAllPages(window, argv[1])) std::printf("%s\n", file.c_str());
  } catch (const std::exception& e) {
    std::fprintf(stderr, "%s\n", e.what());
    return 1;
  }
  return 0;
}
