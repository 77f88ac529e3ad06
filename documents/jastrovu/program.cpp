// The waterway modal editor's form as the program makes it.
#include "documents/jastrovu/tform1.h"

namespace mdfe::editor::jastrovu {

std::unique_ptr<EditorForm> MakeJastrovuForm() { return std::make_unique<TForm1>(); }

}  // namespace mdfe::editor::jastrovu
