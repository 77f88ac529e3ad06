// Tolventa's form as the program and the page renderer make it.
#include "events/tolventa/tform1.h"

namespace mdfe::editor::tolventa {

std::unique_ptr<EditorForm> MakeTolventaForm() { return std::make_unique<TForm1>(); }

}  // namespace mdfe::editor::tolventa
