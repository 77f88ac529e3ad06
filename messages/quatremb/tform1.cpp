#include "messages/quatremb/tform1.h"

#include "messages/quatremb/quatremb_definition.h"

namespace mdfe::editor::quatremb {

TForm1::TForm1() : QueryForm(QuatrembDefinition(), RequestTable(), ResponseTable()) {}

std::unique_ptr<EditorForm> MakeQuatrembForm() { return std::make_unique<TForm1>(); }

}  // namespace mdfe::editor::quatremb
