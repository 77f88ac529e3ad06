// The air modal editor's form as the program makes it.
#include "documents/ulbrasko/tform1.h"

namespace mdfe::editor::ulbrasko {

std::unique_ptr<EditorForm> MakeUlbraskoForm() { return std::make_unique<TForm1>(); }

}  // namespace mdfe::editor::ulbrasko
