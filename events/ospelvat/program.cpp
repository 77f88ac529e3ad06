// Ospelvat's form as the program and the page renderer make it.
#include "events/ospelvat/tform1.h"

namespace mdfe::editor::ospelvat {

std::unique_ptr<EditorForm> MakeOspelvatForm() { return std::make_unique<TForm1>(); }

}  // namespace mdfe::editor::ospelvat
