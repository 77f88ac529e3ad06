// Quatremb's form as the program and the page renderer make it.
#include "messages/quatremb/tform1.h"

namespace mdfe::editor::quatremb {

std::unique_ptr<EditorForm> MakeQuatrembForm() { return std::make_unique<TForm1>(); }

}  // namespace mdfe::editor::quatremb
