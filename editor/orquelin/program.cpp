// The MDF-e editor's form as the program makes it: bound to libSelvarin.
#include "editor/orquelin/tform1.h"
#include "editor/selvarin/selvarin_link.h"

namespace mdfe::editor::orquelin {

std::unique_ptr<EditorForm> MakeOrquelinForm() { return std::make_unique<TForm1>(SelvarinKeyFunctions()); }

}  // namespace mdfe::editor::orquelin
