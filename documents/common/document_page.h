// What the document editors' windows share: the template's button bar and
// the texts most of them carry.
#pragma once

#include "editor/template/form_definition.h"

namespace mdfe::editor::documents {

// The title of the log lines of Bastiom, Jastrovu, Nelquorn and Ulbrasko:
// the name these programs have always given their documents.
inline constexpr const char* kTituloNFSe = "Cancelamento de NFS-e";
// The version label of the same four programs' "Informações" page.
inline constexpr const char* kVersionLabel100 = "Formatado para PL_MDFe_100";

// "1. Novo", "Abrir", "2. Salvar" and, apart from them, "Limpar Campos".
ControlDef DocumentButtons();

}  // namespace mdfe::editor::documents
