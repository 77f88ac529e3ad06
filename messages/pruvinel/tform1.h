// The service status query's main window, without its toolkit: "1. Novo",
// "Abrir" and "2. Salvar" of the request consStatServMDFe, and the response page's "Abrir".
#pragma once

#include <memory>

#include "editor/template/query_form.h"
#include "messages/pruvinel/pruvinel_tables.h"

namespace mdfe::editor::pruvinel {

class TForm1 final : public QueryForm<Request, Response> {
public:
  TForm1();
};

std::unique_ptr<EditorForm> MakePruvinelForm();

}  // namespace mdfe::editor::pruvinel
