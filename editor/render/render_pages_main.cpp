// mdfe-render-pages OUTPUT-FOLDER [PROGRAM...]: writes one PNG per page of
// each program's window (every program when none is named) into
// OUTPUT-FOLDER/<program>/, for review of the layout. A development tool;
// run it with QT_QPA_PLATFORM=offscreen where there is no display.
#include <QApplication>

#include <cstdio>
#include <cstring>
#include <exception>
#include <filesystem>

#include "editor/render/rendered_programs.h"
#include "editor/template/qt/editor_window.h"
#include "editor/template/qt/page_renderer.h"

namespace {

using mdfe::editor::render::RenderedProgram;
using mdfe::editor::render::RenderedPrograms;

bool Wanted(const RenderedProgram& program, int argc, char** argv) {
  if (argc <= 2) return true;
  for (int i = 2; i < argc; ++i)
    if (std::strcmp(argv[i], program.name) == 0) return true;
  return false;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 2) {
    std::fprintf(stderr, "usage: %s OUTPUT-FOLDER [PROGRAM...]\n", argv[0]);
    return 2;
  }
  for (int i = 2; i < argc; ++i) {
    bool known = false;
    for (const RenderedProgram& program : RenderedPrograms()) known = known || std::strcmp(argv[i], program.name) == 0;
    if (!known) {
      std::fprintf(stderr, "%s: no program named %s\n", argv[0], argv[i]);
      return 2;
    }
  }
  const std::filesystem::path output(argv[1]);
  QApplication application(argc, argv);
  try {
    for (const RenderedProgram& program : RenderedPrograms()) {
      if (!Wanted(program, argc, argv)) continue;
      const auto form = program.makeForm();
      mdfe::editor::qt::EditorWindow window(*form);
      window.resize(1280, 860);
      window.show();
      for (const auto& file : mdfe::editor::qt::RenderAllPages(window, output / program.name))
        std::printf("%s\n", file.c_str());
    }
  } catch (const std::exception& e) {
    std::fprintf(stderr, "%s\n", e.what());
    return 1;
  }
  return 0;
}
