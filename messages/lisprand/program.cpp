// Lisprand's form as the program and the page renderer make it.
#include "messages/lisprand/tform1.h"

namespace mdfe::editor::lisprand {

std::unique_ptr<EditorForm> MakeLisprandForm() { return std::make_unique<TForm1>(); }

}  // namespace mdfe::editor::lisprand
