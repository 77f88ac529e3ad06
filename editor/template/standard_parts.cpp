/*
 * Builds the shared button bars and the XML save dialog. Each button gets a fixed object name,
 * caption and handler name, so a program's handlers, registered under those names, are the ones
 * that run.
 */
#include "editor/template/standard_parts.h"

namespace mdfe::editor {

ControlDef StandardButtons(const char* saveCaption, SaveButtonPlace place) {
  ControlDef open = Button("Button12", "Abrir", "Button12Click");
  ControlDef save = Button("Button11", saveCaption, kSaveHandler);
  // With BeforeOpen the two middle buttons trade places, giving "1. Novo", "2. Salvar", "Abrir";
  // the object names and handlers go with their buttons.
  if (place == SaveButtonPlace::BeforeOpen) std::swap(open, save);
  return Buttons({Button("Button10", "1. Novo", "Button10Click"), std::move(open), std::move(save),
                  Button("Button14", "Limpar Campos", kClearHandler, /*apart*/ true)});
}

ControlDef ResponseButtons(const char* clearButton, const char* clearHandler) {
  return Buttons({Button("Button3", "Abrir", "Button3Click"),
                  Button(clearButton, "Limpar Campos", clearHandler, /*apart*/ true)});
}

FileDialogDef XmlSaveDialogAtHome() { return {"Arquivos XML (*.xml)|*.xml", ".xml", HomeStartFolder(), ""}; }

}  // namespace mdfe::editor
