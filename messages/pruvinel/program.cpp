// Pruvinel's form as the program and the page renderer make it.
#include "messages/pruvinel/tform1.h"

namespace mdfe::editor::pruvinel {

std::unique_ptr<EditorForm> MakePruvinelForm() { return std::make_unique<TForm1>(); }

}  // namespace mdfe::editor::pruvinel
