#include "messages/lisprand/tform1.h"

#include "messages/lisprand/lisprand_definition.h"

namespace mdfe::editor::lisprand {

TForm1::TForm1() : QueryForm(LisprandDefinition(), RequestTable(), ResponseTable()) {}

std::unique_ptr<EditorForm> MakeLisprandForm() { return std::make_unique<TForm1>(); }

}  // namespace mdfe::editor::lisprand
