// Gavolind's form as the program and the page renderer make it.
#include "events/gavolind/tform1.h"

namespace mdfe::editor::gavolind {

std::unique_ptr<EditorForm> MakeGavolindForm() { return std::make_unique<TForm1>(); }

}  // namespace mdfe::editor::gavolind
