// Hirmsela's form as the program and the page renderer make it.
#include "events/hirmsela/tform1.h"

namespace mdfe::editor::hirmsela {

std::unique_ptr<EditorForm> MakeHirmselaForm() { return std::make_unique<TForm1>(); }

}  // namespace mdfe::editor::hirmsela
