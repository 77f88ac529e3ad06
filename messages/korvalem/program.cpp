// Korvalem's form as the program and the page renderer make it.
#include "messages/korvalem/tform1.h"

namespace mdfe::editor::korvalem {

std::unique_ptr<EditorForm> MakeKorvalemForm() { return std::make_unique<TForm1>(); }

}  // namespace mdfe::editor::korvalem
