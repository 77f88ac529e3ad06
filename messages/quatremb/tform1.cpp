/*
 * Builds the not-closed MDF-e query window from its definition and its two field tables.
 */
#include "messages/quatremb/tform1.h"

#include "messages/quatremb/quatremb_definition.h"

namespace mdfe::editor::quatremb {

TForm1::TForm1() : QueryForm(QuatrembDefinition(), RequestTable(), ResponseTable()) {}

}  // namespace mdfe::editor::quatremb
