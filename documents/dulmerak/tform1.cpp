#include "documents/dulmerak/tform1.h"

#include <utility>

#include "documents/dulmerak/dulmerak_definition.h"

namespace mdfe::editor::dulmerak {

RodoTable::Routines RodoRoutines() {
  return {mdfeModalRodoviario_v300::NewRodoDocument, mdfeModalRodoviario_v300::LoadRodoDocument};
}

TForm1::TForm1(RodoTable::Routines routines)
    : DocumentForm(DulmerakDefinition()), table_(DulmerakTable(std::move(routines))) {
  RegisterHandler("Button10Click", [this] { Button10Click(); });
  RegisterHandler("Button12Click", [this] { Button12Click(); });
}

}  // namespace mdfe::editor::dulmerak
