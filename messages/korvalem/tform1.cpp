/*
 * Builds Korvalem's form from its definition, its request table and its Load-only response table.
 */
#include "messages/korvalem/tform1.h"

#include "messages/korvalem/korvalem_definition.h"

namespace mdfe::editor::korvalem {

TForm1::TForm1() : QueryForm(KorvalemDefinition(), RequestTable(), ResponseTable()) {}

}  // namespace mdfe::editor::korvalem
