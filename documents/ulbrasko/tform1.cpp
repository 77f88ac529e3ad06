#include "documents/ulbrasko/tform1.h"

#include <utility>

#include "documents/ulbrasko/ulbrasko_definition.h"

namespace mdfe::editor::ulbrasko {

namespace {

using namespace mdfeModalAereo_v300;

constexpr auto Aereo = Start<IXMLAereo>;
constexpr const char* V2 = "ValueListEditor2";

// Every value goes in as typed, an empty one as an empty element, and every
// one is read back.
AereoTable UlbraskoTable(AereoTable::Routines routines) {
  return AereoTable(std::move(routines), {
      Cell(V2, u"Nac", AsTyped, Aereo, FIELD(Nac)),
      Cell(V2, u"Matr", AsTyped, Aereo, FIELD(Matr)),
      Cell(V2, u"NVoo", AsTyped, Aereo, FIELD(NVoo)),
      Cell(V2, u"CAerEmb", AsTyped, Aereo, FIELD(CAerEmb)),
      Cell(V2, u"CAerDes", AsTyped, Aereo, FIELD(CAerDes)),
      Cell(V2, u"DVoo", AsTyped, Aereo, FIELD(DVoo)),
  });
}

}  // namespace

AereoTable::Routines AereoRoutines() { return {NewAereoDocument, LoadAereoDocument}; }

TForm1::TForm1(AereoTable::Routines routines)
    : SingleDocumentForm(UlbraskoDefinition(), UlbraskoTable(std::move(routines))) {}

}  // namespace mdfe::editor::ulbrasko
