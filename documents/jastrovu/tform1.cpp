#include "documents/jastrovu/tform1.h"

#include <utility>

#include "documents/jastrovu/jastrovu_definition.h"

namespace mdfe::editor::jastrovu {

namespace {

using namespace mdfeModalAquaviario_v300;

constexpr auto Aquav = Start<IXMLAquav>;
// Building, the one item "1. Novo" appends to each list; reading, a list
// without items reads as empty rows.
constexpr auto TermCarreg = Aquav / FIRST_ITEM(InfTermCarreg);
constexpr auto TermDescarreg = Aquav / FIRST_ITEM(InfTermDescarreg);
constexpr auto EmbComb = Aquav / FIRST_ITEM(InfEmbComb);
constexpr auto UnidCargaVazia = Aquav / FIRST_ITEM(InfUnidCargaVazia);
constexpr auto UnidTranspVazia = Aquav / FIRST_ITEM(InfUnidTranspVazia);

constexpr const char* V2 = "ValueListEditor2";

// Every value goes in as typed, an empty one as an empty element. "Abrir"
// reads all but the type of the empty cargo unit and the identifier of the
// empty transport unit, which keep what their cells hold.
AquavTable JastrovuTable(AquavTable::Routines routines) {
  return AquavTable(std::move(routines), {
      Cell(V2, u"Irin", AsTyped, Aquav, FIELD(Irin), Reads),
      Cell(V2, u"TpEmb", AsTyped, Aquav, FIELD(TpEmb), Reads),
      Cell(V2, u"CEmbar", AsTyped, Aquav, FIELD(CEmbar), Reads),
      Cell(V2, u"XEmbar", AsTyped, Aquav, FIELD(XEmbar), Reads),
      Cell(V2, u"NViag", AsTyped, Aquav, FIELD(NViag), Reads),
      Cell(V2, u"CPrtEmb", AsTyped, Aquav, FIELD(CPrtEmb), Reads),
      Cell(V2, u"CPrtDest", AsTyped, Aquav, FIELD(CPrtDest), Reads),
      Cell(V2, u"prtTrans", AsTyped, Aquav, FIELD(PrtTrans), Reads),
      Cell(V2, u"TpNav", AsTyped, Aquav, FIELD(TpNav), Reads),
      NewItem(TermCarreg),
      Cell("ValueListEditor3", u"cTermCarreg", AsTyped, TermCarreg, FIELD(CTermCarreg), Reads),
      Cell("ValueListEditor3", u"XTermCarreg", AsTyped, TermCarreg, FIELD(XTermCarreg), Reads),
      NewItem(TermDescarreg),
      Cell("ValueListEditor1", u"CTermDescarreg", AsTyped, TermDescarreg, FIELD(CTermDescarreg), Reads),
      Cell("ValueListEditor1", u"XTermDescarreg", AsTyped, TermDescarreg, FIELD(XTermDescarreg), Reads),
      NewItem(EmbComb),
      Cell("ValueListEditor4", u"CEmbComb", AsTyped, EmbComb, FIELD(CEmbComb), Reads),
      Cell("ValueListEditor4", u"XBalsa", AsTyped, EmbComb, FIELD(XBalsa), Reads),
      NewItem(UnidCargaVazia),
      Cell("ValueListEditor5", u"IdUnidCargaVazia", AsTyped, UnidCargaVazia, FIELD(IdUnidCargaVazia), Reads),
      Cell("ValueListEditor5", u"TpUnidCargaVazia", AsTyped, UnidCargaVazia, FIELD(TpUnidCargaVazia), BuildOnly),
      NewItem(UnidTranspVazia),
      Cell("ValueListEditor6", u"IdUnidTranspVazia", AsTyped, UnidTranspVazia, FIELD(IdUnidTranspVazia), BuildOnly),
      Cell("ValueListEditor6", u"TpUnidTranspVazia", AsTyped, UnidTranspVazia, FIELD(TpUnidTranspVazia), Reads),
  });
}

}  // namespace

AquavTable::Routines AquavRoutines() { return {NewAquavDocument, LoadAquavDocument}; }

TForm1::TForm1(AquavTable::Routines routines)
    : DocumentForm(JastrovuDefinition()), table_(JastrovuTable(std::move(routines))) {
  RegisterHandler("Button10Click", [this] { Button10Click(); });
  RegisterHandler("Button12Click", [this] { Button12Click(); });
}

}  // namespace mdfe::editor::jastrovu
