// The not-closed MDF-e query's main window, without its toolkit: "1. Novo",
// "Abrir" and "2. Salvar" of the request consMDFeNaoEnc, and the response page's "Abrir".
#pragma once

#include <memory>

#include "editor/template/query_form.h"
#include "messages/quatremb/quatremb_tables.h"

namespace mdfe::editor::quatremb {

class TForm1 final : public QueryForm<Request, Response> {
public:
  TForm1();
};

std::unique_ptr<EditorForm> MakeQuatrembForm();

}  // namespace mdfe::editor::quatremb
