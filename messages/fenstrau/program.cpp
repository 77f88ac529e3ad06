// Fenstrau's form as the program and the page renderer make it.
#include "messages/fenstrau/tform1.h"

namespace mdfe::editor::fenstrau {

std::unique_ptr<EditorForm> MakeFenstrauForm() { return std::make_unique<TForm1>(); }

}  // namespace mdfe::editor::fenstrau
