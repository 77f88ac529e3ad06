/*
 * Builds the receipt query form from its window definition and two field tables.
 */
#include "messages/fenstrau/tform1.h"

#include "messages/fenstrau/fenstrau_definition.h"

namespace mdfe::editor::fenstrau {

TForm1::TForm1() : QueryForm(FenstrauDefinition(), RequestTable(), ResponseTable()) {}

}  // namespace mdfe::editor::fenstrau
