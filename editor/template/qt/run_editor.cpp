/*
 * Runs a program: makes the application with its translations, the form from the factory and its
 * window shown maximized, then the event loop.
 */
#include "editor/template/qt/run_editor.h"

#include <QApplication>

#include "editor/template/qt/editor_window.h"
#include "platform/dialogs/qt/qt_translations.h"

namespace mdfe::editor::qt {

int RunEditorProgram(int argc, char** argv, const std::function<std::unique_ptr<EditorForm>()>& makeForm) {
  QApplication application(argc, argv);
  platform::qt::InstallPortugueseTranslations(application);
  const std::unique_ptr<EditorForm> form = makeForm();
  // Declared after the form, the window is destroyed first, while the form it refers to still
  // exists.
  EditorWindow window(*form);
  window.showMaximized();
  return QApplication::exec();
}

}  // namespace mdfe::editor::qt
