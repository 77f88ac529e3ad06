// The processed-document editor's form as the program makes it.
#include "documents/bastiom/tform1.h"

namespace mdfe::editor::bastiom {

std::unique_ptr<EditorForm> MakeBastiomForm() { return std::make_unique<TForm1>(); }

}  // namespace mdfe::editor::bastiom
