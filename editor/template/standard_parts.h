// Parts that many programs' windows share, each keeping the program's own
// captions and order: the button bar of a document page, the button bar of
// a response page, the save dialog of XML files at the user's home, and the
// texts most document editors carry.
#pragma once

#include "editor/template/form_definition.h"

namespace mdfe::editor {

// The title of the log lines of Bastiom, Jastrovu, Nelquorn and Ulbrasko:
// the name these programs have always given their documents.
inline constexpr const char* kTituloNFSe = "Cancelamento de NFS-e";
// The version labels of the programs' "Informações" pages.
inline constexpr const char* kVersionLabel100 = "Formatado para PL_MDFe_100";
inline constexpr const char* kVersionLabel300a = "Formatado para PL_MDFe_300a";

// The caption of "2. Salvar" as the program writes it.
inline constexpr const char* kSalvar = "2. Salvar";
inline constexpr const char* kSalvarWithoutBlank = "2.Salvar";

// Where "2. Salvar" stands in the bar.
enum class SaveButtonPlace {
  AfterOpen,   // "1. Novo", "Abrir", "2. Salvar"
  BeforeOpen,  // "1. Novo", "2. Salvar", "Abrir"
};

// The bar of a document page: Button10 "1. Novo" (Button10Click), Button12
// "Abrir" (Button12Click) and Button11 with `saveCaption` (the template's
// "2. Salvar") in the given order, then, apart from them, Button14
// "Limpar Campos" (the template's).
ControlDef StandardButtons(const char* saveCaption = kSalvar, SaveButtonPlace place = SaveButtonPlace::AfterOpen);

// The bar of a response page: Button3 "Abrir" (Button3Click) and, apart,
// "Limpar Campos" as the button `clearButton` running `clearHandler`.
ControlDef ResponseButtons(const char* clearButton = "Button5", const char* clearHandler = kClearHandler);

// The save dialog of XML files: the filter "Arquivos XML (*.xml)|*.xml",
// the extension ".xml", starting in the user's home folder (empty when the
// user has none: the toolkit's own choice).
FileDialogDef XmlSaveDialogAtHome();

}  // namespace mdfe::editor
