#include "messages/fenstrau/tform1.h"

#include "messages/fenstrau/fenstrau_definition.h"

namespace mdfe::editor::fenstrau {

TForm1::TForm1() : QueryForm(FenstrauDefinition(), RequestTable(), ResponseTable()) {}

std::unique_ptr<EditorForm> MakeFenstrauForm() { return std::make_unique<TForm1>(); }

}  // namespace mdfe::editor::fenstrau
