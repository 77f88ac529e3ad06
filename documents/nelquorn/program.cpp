// The rail modal editor's form as the program makes it.
#include "documents/nelquorn/tform1.h"

namespace mdfe::editor::nelquorn {

std::unique_ptr<EditorForm> MakeNelquornForm() { return std::make_unique<TForm1>(); }

}  // namespace mdfe::editor::nelquorn
