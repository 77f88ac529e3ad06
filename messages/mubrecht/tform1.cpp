/*
 * Builds the MDF-e status query window from MubrechtDefinition and its two field tables.
 */
#include "messages/mubrecht/tform1.h"

#include "messages/mubrecht/mubrecht_definition.h"

namespace mdfe::editor::mubrecht {

TForm1::TForm1() : QueryForm(MubrechtDefinition(), RequestTable(), ResponseTable()) {}

}  // namespace mdfe::editor::mubrecht
