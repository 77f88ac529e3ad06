// mdfe-render-pages [--screen WIDTHxHEIGHT] OUTPUT-FOLDER [PROGRAM...]: writes
// one PNG per page of each program's window (every program when none is
// named) into OUTPUT-FOLDER/<program>/, for review of the layout. A
// development tool; run it with QT_QPA_PLATFORM=offscreen where there is no
// display.
//
// Without --screen the window is 1280x860. With it, the window has the size a
// maximized window gets on such a screen under a desktop with a 32 px panel
// and a 30 px title bar (1366x768: 1366x706); a window whose minimum size is
// larger keeps its minimum size, as it would on that screen.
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

constexpr int kPanelHeight = 32;
constexpr int kTitleBarHeight = 30;

bool Wanted(const RenderedProgram& program, int first, int argc, char** argv) {
  if (first >= argc) return true;
  for (int i = first; i < argc; ++i)
    if (std::strcmp(argv[i], program.name) == 0) return true;
  return false;
}

// "1366x768" into its two numbers; false for anything else.
bool ParseScreen(const char* text, int& width, int& height) {
  char rest = 0;
  return std::sscanf(text, "%dx%d%c", &width, &height, &rest) == 2 && width > 0 &&
         height > kPanelHeight + kTitleBarHeight;
}

int Usage(const char* program) {
  std::fprintf(stderr, "usage: %s [--screen WIDTHxHEIGHT] OUTPUT-FOLDER [PROGRAM...]\n", program);
  return 2;
}

}  // namespace

int main(int argc, char** argv) {
  int first = 1;  // the output folder's argument
  int width = 1280;
  int height = 860;
  if (argc > 1 && std::strcmp(argv[1], "--screen") == 0) {
    if (argc < 3 || !ParseScreen(argv[2], width, height)) return Usage(argv[0]);
    height -= kPanelHeight + kTitleBarHeight;
    first = 3;
  }
  if (argc <= first) return Usage(argv[0]);
  for (int i = first + 1; i < argc; ++i) {
    bool known = false;
    for (const RenderedProgram& program : RenderedPrograms()) known = known || std::strcmp(argv[i], program.name) == 0;
    if (!known) {
      std::fprintf(stderr, "%s: no program named %s\n", argv[0], argv[i]);
      return 2;
    }
  }
  const std::filesystem::path output(argv[first]);
  QApplication application(argc, argv);
  try {
    for (const RenderedProgram& program : RenderedPrograms()) {
      if (!Wanted(program, first + 1, argc, argv)) continue;
      const auto form = program.makeForm();
      mdfe::editor::qt::EditorWindow window(*form);
      window.resize(width, height);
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
