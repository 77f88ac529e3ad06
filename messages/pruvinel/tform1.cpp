/*
 * Builds the Pruvinel query window from its definition and its two field tables.
 */
#include "messages/pruvinel/tform1.h"

#include "messages/pruvinel/pruvinel_definition.h"

namespace mdfe::editor::pruvinel {

TForm1::TForm1() : QueryForm(PruvinelDefinition(), RequestTable(), ResponseTable()) {}

}  // namespace mdfe::editor::pruvinel
