/*
 * Joins the road modal window's grids from DulmerakDefinition with DulmerakTable's fields, over
 * the document routines the form is given.
 */
#include "documents/dulmerak/tform1.h"

#include <utility>

#include "documents/dulmerak/dulmerak_definition.h"

namespace mdfe::editor::dulmerak {

RodoTable::Routines RodoRoutines() {
  return {mdfeModalRodoviario_v300::NewRodoDocument, mdfeModalRodoviario_v300::LoadRodoDocument};
}

TForm1::TForm1(RodoTable::Routines routines)
    : SingleDocumentForm(DulmerakDefinition(), DulmerakTable(std::move(routines))) {}

}  // namespace mdfe::editor::dulmerak
