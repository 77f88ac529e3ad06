#include "editor/template/qt/run_editor.h"

#include <QApplication>

#include "editor/template/qt/editor_window.h"

namespace mdfe::editor::qt {

int RunEditorProgram(int argc, char** argv, const std::function<std::unique_ptr<EditorForm>()>& makeForm) {
  QApplication application(argc, argv);
  const std::unique_ptr<EditorForm> form = makeForm();
  EditorWindow window(*form);
  window.showMaximized();
  return QApplication::exec();
}

}  // namespace mdfe::editor::qt
