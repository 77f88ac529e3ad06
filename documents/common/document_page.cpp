/*
 * Builds the document editors' shared button bar: four buttons with their handler names, the last
 * one set apart from the others.
 */
#include "documents/common/document_page.h"

namespace mdfe::editor::documents {

ControlDef DocumentButtons() {
  return Buttons({Button("Button10", "1. Novo", "Button10Click"), Button("Button12", "Abrir", "Button12Click"),
                  Button("Button11", "2. Salvar", kSaveHandler),
                  Button("Button14", "Limpar Campos", kClearHandler, /*apart*/ true)});
}

}  // namespace mdfe::editor::documents
