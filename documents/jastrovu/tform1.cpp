#include "documents/jastrovu/tform1.h"

#include <utility>

#include "documents/jastrovu/jastrovu_definition.h"

namespace mdfe::editor::jastrovu {

namespace {

using namespace mdfeModalAquaviario_v300;

constexpr auto Aquav = Start<IXMLAquav>;
// Every list is optional: building, the one item its OptionalItem row
// appends when one of its cells holds a value; reading, a list without items
// reads as empty rows.
constexpr auto TermCarreg = Aquav / FIRST_ITEM(InfTermCarreg);
constexpr auto TermDescarreg = Aquav / FIRST_ITEM(InfTermDescarreg);
constexpr auto EmbComb = Aquav / FIRST_ITEM(InfEmbComb);
constexpr auto UnidCargaVazia = Aquav / FIRST_ITEM(InfUnidCargaVazia);
constexpr auto UnidTranspVazia = Aquav / FIRST_ITEM(InfUnidTranspVazia);

constexpr const char* V2 = "ValueListEditor2";

// Every value goes in as typed, an empty one as an empty element, but for a
// list item none of whose cells holds a value, which is not written; every
// value is read back.
AquavTable JastrovuTable(AquavTable::Routines routines) {
  return AquavTable(std::move(routines), {
      Cell(V2, u"Irin", AsTyped, Aquav, FIELD(Irin)),
      Cell(V2, u"TpEmb", AsTyped, Aquav, FIELD(TpEmb)),
      Cell(V2, u"CEmbar", AsTyped, Aquav, FIELD(CEmbar)),
      Cell(V2, u"XEmbar", AsTyped, Aquav, FIELD(XEmbar)),
      Cell(V2, u"NViag", AsTyped, Aquav, FIELD(NViag)),
      Cell(V2, u"CPrtEmb", AsTyped, Aquav, FIELD(CPrtEmb)),
      Cell(V2, u"CPrtDest", AsTyped, Aquav, FIELD(CPrtDest)),
      Cell(V2, u"prtTrans", AsTyped, Aquav, FIELD(PrtTrans)),
      Cell(V2, u"TpNav", AsTyped, Aquav, FIELD(TpNav)),
      OptionalItem(TermCarreg),
      Cell("ValueListEditor3", u"cTermCarreg", AsTyped, TermCarreg, FIELD(CTermCarreg)),
      Cell("ValueListEditor3", u"XTermCarreg", AsTyped, TermCarreg, FIELD(XTermCarreg)),
      OptionalItem(TermDescarreg),
      Cell("ValueListEditor1", u"CTermDescarreg", AsTyped, TermDescarreg, FIELD(CTermDescarreg)),
      Cell("ValueListEditor1", u"XTermDescarreg", AsTyped, TermDescarreg, FIELD(XTermDescarreg)),
      OptionalItem(EmbComb),
      Cell("ValueListEditor4", u"CEmbComb", AsTyped, EmbComb, FIELD(CEmbComb)),
      Cell("ValueListEditor4", u"XBalsa", AsTyped, EmbComb, FIELD(XBalsa)),
      OptionalItem(UnidCargaVazia),
      Cell("ValueListEditor5", u"IdUnidCargaVazia", AsTyped, UnidCargaVazia, FIELD(IdUnidCargaVazia)),
      Cell("ValueListEditor5", u"TpUnidCargaVazia", AsTyped, UnidCargaVazia, FIELD(TpUnidCargaVazia)),
      OptionalItem(UnidTranspVazia),
      Cell("ValueListEditor6", u"IdUnidTranspVazia", AsTyped, UnidTranspVazia, FIELD(IdUnidTranspVazia)),
      Cell("ValueListEditor6", u"TpUnidTranspVazia", AsTyped, UnidTranspVazia, FIELD(TpUnidTranspVazia)),
  });
}

}  // namespace

AquavTable::Routines AquavRoutines() { return {NewAquavDocument, LoadAquavDocument}; }

TForm1::TForm1(AquavTable::Routines routines)
    : SingleDocumentForm(JastrovuDefinition(), JastrovuTable(std::move(routines))) {}

}  // namespace mdfe::editor::jastrovu
