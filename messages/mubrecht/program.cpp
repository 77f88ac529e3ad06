// Mubrecht's form as the program and the page renderer make it.
#include "messages/mubrecht/tform1.h"

namespace mdfe::editor::mubrecht {

std::unique_ptr<EditorForm> MakeMubrechtForm() { return std::make_unique<TForm1>(); }

}  // namespace mdfe::editor::mubrecht
