/*
 * Binds Gavolind's grids to the eventoMDFe request and the retEventoMDFe response: each Cell ties
 * a grid row to a field reached by a path from the document root, with a rule for how typed text
 * is kept. RequestTable goes to SingleDocumentForm as the document's table. ResponseTable fills
 * the response page's grids. The constructor registers Button3Click, the response page's open.
 */
#include "events/gavolind/tform1.h"

#include "events/gavolind/gavolind_definition.h"

namespace mdfe::editor::gavolind {

using namespace eventoMDFe_v300;

// The Id is taken from its cell as typed, not built from the other cells.
// dhEvento is a date-time cell: it is written with its offset, "-03:00" for a
// pt-BR date and time. The author is the CNPJ or, without one, the CPF.
FieldTable<Request> RequestTable() {
  // Paths compose with /: Inf is infEvento under the root and Det is detEvento under Inf, so a
  // cell on Det writes inside detEvento.
  constexpr auto Doc = Start<IXMLTEvento>;
  constexpr auto Inf = Doc / CHILD(InfEvento);
  constexpr auto Det = Inf / CHILD(DetEvento);
  constexpr const char* V2 = "ValueListEditor2";
  // The rules shape the text typed: N(14, kDigits) turns "11222333/0001-81" into "11222333000181",
  // and N(4, kDecimal) turns "3,00" or "v3.00" into "3.00". Choice writes one author only; when
  // both cells are typed the CNPJ wins and the CPF is dropped with a log line.
  return FieldTable<Request>({NewEventoMDFeDocument, LoadEventoMDFeDocument},
                             {Cell("ValueListEditor1", u"Versao", N(4, kDecimal), Doc, FIELD(Versao)),
                              Cell(V2, u"Id", C(54, kText), Inf, FIELD(Id)),
                              Cell(V2, u"COrgao", N(2, kText), Inf, FIELD(COrgao)),
                              Cell(V2, u"TpAmb", N(1, kText), Inf, FIELD(TpAmb)),
                              Choice({Cell(V2, u"CNPJ", N(14, kDigits), Inf, FIELD(CNPJ))},
                                     {Cell(V2, u"CPF", N(11, kDigits), Inf, FIELD(CPF))}),
                              Cell(V2, u"ChMDFe", N(44, kDigits), Inf, FIELD(ChMDFe)),
                              DateTimeCell(V2, u"DhEvento", Inf, FIELD(DhEvento)),
                              Cell(V2, u"TpEvento", N(6, kText), Inf, FIELD(TpEvento)),
                              Cell(V2, u"NSeqEvento", N(2, kDigits), Inf, FIELD(NSeqEvento)),
                              Cell("ValueListEditor3", u"VersaoEvento", N(4, kDecimal), Det, FIELD(VersaoEvento))});
}

// A response without infEvento, or without some of its fields, shows those
// cells empty.
FieldTable<Response> ResponseTable(FieldTable<Response>::Routines routines) {
  using namespace retEventoMDFe_v300;
  constexpr auto Ret = Start<IXMLTRetEvento>;
  constexpr auto Inf = Ret / CHILD(InfEvento);
  constexpr const char* V5 = "ValueListEditor5";
  // Every response cell is AsTyped: the file's text is shown unchanged. The caller's routines
  // decide whether the table can also create a new response, not only load one.
  return FieldTable<Response>(std::move(routines),
                              {Cell("ValueListEditor4", u"Versao", AsTyped, Ret, FIELD(Versao)),
                               Cell(V5, u"Id", AsTyped, Inf, FIELD(Id)),
                               Cell(V5, u"TpAmb", AsTyped, Inf, FIELD(TpAmb)),
                               Cell(V5, u"VerAplic", AsTyped, Inf, FIELD(VerAplic)),
                               Cell(V5, u"COrgao", AsTyped, Inf, FIELD(COrgao)),
                               Cell(V5, u"CStat", AsTyped, Inf, FIELD(CStat)),
                               Cell(V5, u"XMotivo", AsTyped, Inf, FIELD(XMotivo)),
                               Cell(V5, u"ChMDFe", AsTyped, Inf, FIELD(ChMDFe)),
                               Cell(V5, u"TpEvento", AsTyped, Inf, FIELD(TpEvento)),
                               Cell(V5, u"XEvento", AsTyped, Inf, FIELD(XEvento)),
                               Cell(V5, u"NSeqEvento", AsTyped, Inf, FIELD(NSeqEvento)),
                               Cell(V5, u"DhRegEvento", AsTyped, Inf, FIELD(DhRegEvento)),
                               Cell(V5, u"NProt", AsTyped, Inf, FIELD(NProt))});
}

// The response table is kept apart from the document table, so opening a response fills its grids
// without replacing the current document.
TForm1::TForm1() : SingleDocumentForm(GavolindDefinition(), RequestTable()), response_(ResponseTable()) {
  RegisterHandler("Button3Click", [this] { Button3Click(); });
}

}  // namespace mdfe::editor::gavolind
