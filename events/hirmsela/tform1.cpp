#include "events/hirmsela/tform1.h"

#include "events/hirmsela/hirmsela_definition.h"

namespace mdfe::editor::hirmsela {

namespace {

using namespace evPagtoOperMDFe_v300;

// "1. Novo" gives the document one infPag with one Comp and one infPrazo,
// whatever the grids hold; infBanc appears only when one of its cells holds
// something. "Abrir" reads the first of each list when the file has one and
// adds none: a missing infPag, Comp or infPrazo shows its cells empty.
FieldTable<IXMLEvPagtoOperMDFe> HirmselaTable() {
  constexpr auto Doc = Start<IXMLEvPagtoOperMDFe>;
  constexpr auto Viagens = Doc / CHILD(InfViagens);
  constexpr auto Pag = Doc / FIRST_ITEM(InfPag);
  constexpr auto Comp = Pag / FIRST_ITEM(Comp);
  constexpr auto Prazo = Pag / FIRST_ITEM(InfPrazo);
  constexpr auto Banc = Pag / CHILD(InfBanc);
  constexpr const char* V77 = "ValueListEditor77";
  constexpr const char* V1 = "ValueListEditor1";
  constexpr const char* V2 = "ValueListEditor2";
  constexpr const char* V3 = "ValueListEditor3";
  constexpr const char* V4 = "ValueListEditor4";
  constexpr const char* V5 = "ValueListEditor5";
  return FieldTable<IXMLEvPagtoOperMDFe>({NewEvPagtoOperMDFeDocument, LoadEvPagtoOperMDFeDocument},
                                         {Cell(V77, u"DescEvento", C(24), Doc, FIELD(DescEvento), Reads),
                                          Cell(V77, u"NProt", N(15), Doc, FIELD(NProt), Reads),
                                          Cell(V1, u"qtdViagens", N(5), Viagens, FIELD(QtdViagens), Reads),
                                          Cell(V1, u"nroViagem", N(5), Viagens, FIELD(NroViagem), Reads),
                                          NewItem(Pag),
                                          Cell(V2, u"xNome", C(60), Pag, FIELD(XNome), Reads),
                                          Cell(V2, u"CPF", N(11), Pag, FIELD(CPF), Reads),
                                          Cell(V2, u"CNPJ", N(14), Pag, FIELD(CNPJ), Reads),
                                          Cell(V2, u"idEstrangeiro", C(20), Pag, FIELD(IdEstrangeiro), Reads),
                                          NewItem(Comp),
                                          Cell(V3, u"tpComp", N(2), Comp, FIELD(TpComp), Reads),
                                          Cell(V3, u"vComp", N(15), Comp, FIELD(VComp), Reads),
                                          Cell(V3, u"xComp", C(60), Comp, FIELD(XComp), Reads),
                                          Cell(V2, u"vContrato", N(15), Pag, FIELD(VContrato), Reads),
                                          Cell(V2, u"indPag", N(1), Pag, FIELD(IndPag), Reads),
                                          NewItem(Prazo),
                                          Cell(V4, u"nParcela", N(3), Prazo, FIELD(NParcela), Reads),
                                          Cell(V4, u"dVenc", C(10), Prazo, FIELD(DVenc), Reads),
                                          Cell(V4, u"vParcela", N(15), Prazo, FIELD(VParcela), Reads),
                                          Cell(V5, u"codBanco", C(5), Banc, FIELD(CodBanco), Reads),
                                          Cell(V5, u"codAgencia", C(10), Banc, FIELD(CodAgencia), Reads),
                                          Cell(V5, u"CNPJIPEF", N(14), Banc, FIELD(CNPJIPEF), Reads)});
}

}  // namespace

TForm1::TForm1() : EventForm(HirmselaDefinition(), HirmselaTable()) {}

}  // namespace mdfe::editor::hirmsela
