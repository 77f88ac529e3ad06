// The road modal editor's form as the program makes it.
#include "documents/dulmerak/tform1.h"

namespace mdfe::editor::dulmerak {

std::unique_ptr<EditorForm> MakeDulmerakForm() { return std::make_unique<TForm1>(); }

}  // namespace mdfe::editor::dulmerak
