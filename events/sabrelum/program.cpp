// Sabrelum's form as the program and the page renderer make it.
#include "events/sabrelum/tform1.h"

namespace mdfe::editor::sabrelum {

std::unique_ptr<EditorForm> MakeSabrelumForm() { return std::make_unique<TForm1>(); }

}  // namespace mdfe::editor::sabrelum
