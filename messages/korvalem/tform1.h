// The distribution query's main window, without its toolkit: "1. Novo",
// "Abrir" and "2. Salvar" of the request distMDFe, and the response page's "Abrir".
#pragma once

#include <memory>

#include "editor/template/query_form.h"
#include "messages/korvalem/korvalem_tables.h"

namespace mdfe::editor::korvalem {

class TForm1 final : public QueryForm<Request, Response> {
public:
  TForm1();
};

std::unique_ptr<EditorForm> MakeKorvalemForm();

}  // namespace mdfe::editor::korvalem
