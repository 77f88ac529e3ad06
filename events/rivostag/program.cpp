// Rivostag's form as the program and the page renderer make it.
#include "events/rivostag/tform1.h"

namespace mdfe::editor::rivostag {

std::unique_ptr<EditorForm> MakeRivostagForm() { return std::make_unique<TForm1>(); }

}  // namespace mdfe::editor::rivostag
