#include "events/hirmsela/tform1.h"

#include "events/hirmsela/hirmsela_definition.h"

namespace mdfe::editor::hirmsela {

namespace {

using namespace evPagtoOperMDFe_v300;

// "1. Novo" gives the document one infPag with one Comp, whatever the grids
// hold; infPrazo and infBanc appear only when one of their cells holds
// something. Of the payee's CPF, CNPJ and foreign identifier, and of the
// bank with its agency and the payment institution's CNPJ, only the first
// holding something is written. "Abrir" reads the first of each list when
// the file has one and adds none: a missing infPag, Comp or infPrazo shows
// its cells empty.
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
                                         {Cell(V77, u"DescEvento", C(24, kText), Doc, FIELD(DescEvento)),
                                          Cell(V77, u"NProt", N(15, kDigits), Doc, FIELD(NProt)),
                                          Cell(V1, u"qtdViagens", N(5, kDigits), Viagens, FIELD(QtdViagens)),
                                          Cell(V1, u"nroViagem", N(5, kDigits), Viagens, FIELD(NroViagem)),
                                          NewItem(Pag),
                                          Cell(V2, u"xNome", C(60, kText), Pag, FIELD(XNome)),
                                          Choice({Cell(V2, u"CPF", N(11, kDigits), Pag, FIELD(CPF))},
                                                 {Cell(V2, u"CNPJ", N(14, kDigits), Pag, FIELD(CNPJ))},
                                                 {Cell(V2, u"idEstrangeiro", C(20, kText), Pag, FIELD(IdEstrangeiro))}),
                                          NewItem(Comp),
                                          Cell(V3, u"tpComp", N(2, kText), Comp, FIELD(TpComp)),
                                          Cell(V3, u"vComp", N(15, kDecimal), Comp, FIELD(VComp)),
                                          Cell(V3, u"xComp", C(60, kText), Comp, FIELD(XComp)),
                                          Cell(V2, u"vContrato", N(15, kDecimal), Pag, FIELD(VContrato)),
                                          Cell(V2, u"indPag", N(1, kText), Pag, FIELD(IndPag)),
                                          OptionalItem(Prazo),
                                          Cell(V4, u"nParcela", N(3, kDigits), Prazo, FIELD(NParcela)),
                                          Cell(V4, u"dVenc", C(10, kText), Prazo, FIELD(DVenc)),
                                          Cell(V4, u"vParcela", N(15, kDecimal), Prazo, FIELD(VParcela)),
                                          Choice({Cell(V5, u"codBanco", C(5, kText), Banc, FIELD(CodBanco)),
                                                  Cell(V5, u"codAgencia", C(10, kText), Banc, FIELD(CodAgencia))},
                                                 {Cell(V5, u"CNPJIPEF", N(14, kDigits), Banc, FIELD(CNPJIPEF))})});
}

}  // namespace

TForm1::TForm1() : SingleDocumentForm(HirmselaDefinition(), HirmselaTable()) {}

}  // namespace mdfe::editor::hirmsela
