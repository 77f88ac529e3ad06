// The programs mdfe-render-pages knows: each registered by its folder's
// mdfe_render_pages call (editor/render/CMakeLists.txt writes the table).
#pragma once

#include <memory>
#include <vector>

#include "editor/template/editor_form.h"

namespace mdfe::editor::render {

struct RenderedProgram {
  const char* name;                        // the folder under the output folder ("orquelin")
  std::unique_ptr<EditorForm> (*makeForm)();  // the program's form, as its main makes it
};

const std::vector<RenderedProgram>& RenderedPrograms();

}  // namespace mdfe::editor::render
