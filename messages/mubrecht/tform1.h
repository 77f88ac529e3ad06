// The MDF-e status query's main window, without its toolkit: "1. Novo",
// "Abrir" and "2. Salvar" of the request consSitMDFe, and the response page's "Abrir".
#pragma once

#include <memory>

#include "editor/template/query_form.h"
#include "messages/mubrecht/mubrecht_tables.h"

namespace mdfe::editor::mubrecht {

class TForm1 final : public QueryForm<Request, Response> {
public:
  TForm1();
};

std::unique_ptr<EditorForm> MakeMubrechtForm();

}  // namespace mdfe::editor::mubrecht
