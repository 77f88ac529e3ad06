// The receipt query's main window, without its toolkit: "1. Novo", "Abrir"
// and "2. Salvar" of the request consReciMDFe, and the response page's "Abrir".
#pragma once

#include <memory>

#include "editor/template/query_form.h"
#include "messages/fenstrau/fenstrau_tables.h"

namespace mdfe::editor::fenstrau {

class TForm1 final : public QueryForm<Request, Response> {
public:
  TForm1();
};

std::unique_ptr<EditorForm> MakeFenstrauForm();

}  // namespace mdfe::editor::fenstrau
