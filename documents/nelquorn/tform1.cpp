#include "documents/nelquorn/tform1.h"

#include <utility>

#include "documents/nelquorn/nelquorn_definition.h"

namespace mdfe::editor::nelquorn {

namespace {

using namespace mdfeModalFerroviario_v300;

constexpr auto Ferrov = Start<IXMLFerrov>;
constexpr auto Trem = Ferrov / CHILD(Trem);
// Building, the one wagon "1. Novo" appends; reading, a ferrov without
// wagons reads as empty rows.
constexpr auto Vag = Ferrov / FIRST_ITEM(Vag);

constexpr const char* V1 = "ValueListEditor1";
constexpr const char* V3 = "ValueListEditor3";

// Every value goes in as typed, an empty one as an empty element, but for
// the train's date and time, written with its offset as the other programs
// write theirs (an empty cell writes none); every value is read back.
FerrovTable NelquornTable(FerrovTable::Routines routines) {
  return FerrovTable(std::move(routines), {
      Cell(V3, u"XPref", AsTyped, Trem, FIELD(XPref)),
      DateTimeCell(V3, u"DhTrem", Trem, FIELD(DhTrem)),
      Cell(V3, u"XOri", AsTyped, Trem, FIELD(XOri)),
      Cell(V3, u"XDest", AsTyped, Trem, FIELD(XDest)),
      Cell(V3, u"QVag", AsTyped, Trem, FIELD(QVag)),
      NewItem(Vag),
      Cell(V1, u"PesoBC", AsTyped, Vag, FIELD(PesoBC)),
      Cell(V1, u"PesoR", AsTyped, Vag, FIELD(PesoR)),
      Cell(V1, u"TpVag", AsTyped, Vag, FIELD(TpVag)),
      Cell(V1, u"Serie", AsTyped, Vag, FIELD(Serie)),
      Cell(V1, u"NVag", AsTyped, Vag, FIELD(NVag)),
      Cell(V1, u"NSeq", AsTyped, Vag, FIELD(NSeq)),
      Cell(V1, u"TU", AsTyped, Vag, FIELD(TU)),
  });
}

}  // namespace

FerrovTable::Routines FerrovRoutines() { return {NewFerrovDocument, LoadFerrovDocument}; }

TForm1::TForm1(FerrovTable::Routines routines)
    : SingleDocumentForm(NelquornDefinition(), NelquornTable(std::move(routines))) {}

}  // namespace mdfe::editor::nelquorn
