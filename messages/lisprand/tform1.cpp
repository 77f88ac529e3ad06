/*
 * Builds the DF-e query window from LisprandDefinition and its two field tables.
 */
#include "messages/lisprand/tform1.h"

#include "messages/lisprand/lisprand_definition.h"

namespace mdfe::editor::lisprand {

TForm1::TForm1() : QueryForm(LisprandDefinition(), RequestTable(), ResponseTable()) {}

}  // namespace mdfe::editor::lisprand
