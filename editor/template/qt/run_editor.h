// The start of every program of the family: the application, the main
// window of its form, maximized, and the event loop until it closes.
#pragma once

#include <functional>
#include <memory>

#include "editor/template/editor_form.h"

namespace mdfe::editor::qt {

int RunEditorProgram(int argc, char** argv, const std::function<std::unique_ptr<EditorForm>()>& makeForm);

}  // namespace mdfe::editor::qt
