// The DF-e query's main window, without its toolkit: "1. Novo",
// "Abrir" and "2. Salvar" of the request mdfeConsultaDFe, and the response page's "Abrir".
#pragma once

#include <memory>

#include "editor/template/query_form.h"
#include "messages/lisprand/lisprand_tables.h"

namespace mdfe::editor::lisprand {

class TForm1 final : public QueryForm<Request, Response> {
public:
  TForm1();
};

std::unique_ptr<EditorForm> MakeLisprandForm();

}  // namespace mdfe::editor::lisprand
