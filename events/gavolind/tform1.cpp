#include "events/gavolind/tform1.h"

#include "events/gavolind/gavolind_definition.h"

namespace mdfe::editor::gavolind {

using namespace eventoMDFe_v300;

// The Id is taken from its cell as typed, not built from the other cells.
// dhEvento is a date-time cell: it is written with its offset, "-03:00" for a
// pt-BR date and time. Both CNPJ and CPF are read back, so that a later
// "1. Novo" does not mix the previous document's author in.
FieldTable<Request> RequestTable() {
  constexpr auto Doc = Start<IXMLTEvento>;
  constexpr auto Inf = Doc / CHILD(InfEvento);
  constexpr auto Det = Inf / CHILD(DetEvento);
  constexpr const char* V2 = "ValueListEditor2";
  return FieldTable<Request>({NewEventoMDFeDocument, LoadEventoMDFeDocument},
                             {Cell("ValueListEditor1", u"Versao", N(4), Doc, FIELD(Versao), Reads),
                              Cell(V2, u"Id", C(54), Inf, FIELD(Id), Reads),
                              Cell(V2, u"COrgao", N(2), Inf, FIELD(COrgao), Reads),
                              Cell(V2, u"TpAmb", N(1), Inf, FIELD(TpAmb), Reads),
                              Cell(V2, u"CNPJ", N(14), Inf, FIELD(CNPJ), Reads),
                              Cell(V2, u"CPF", N(11), Inf, FIELD(CPF), Reads),
                              Cell(V2, u"ChMDFe", N(44), Inf, FIELD(ChMDFe), Reads),
                              DateTimeCell(V2, u"DhEvento", Inf, FIELD(DhEvento), Reads),
                              Cell(V2, u"TpEvento", N(6), Inf, FIELD(TpEvento), Reads),
                              Cell(V2, u"NSeqEvento", N(2), Inf, FIELD(NSeqEvento), Reads),
                              Cell("ValueListEditor3", u"VersaoEvento", N(4), Det, FIELD(VersaoEvento), Reads)});
}

// A response without infEvento, or without some of its fields, shows those
// cells empty.
FieldTable<Response> ResponseTable(FieldTable<Response>::Routines routines) {
  using namespace retEventoMDFe_v300;
  constexpr auto Ret = Start<IXMLTRetEvento>;
  constexpr auto Inf = Ret / CHILD(InfEvento);
  constexpr const char* V5 = "ValueListEditor5";
  return FieldTable<Response>(std::move(routines),
                              {Cell("ValueListEditor4", u"Versao", AsTyped, Ret, FIELD(Versao), Reads),
                               Cell(V5, u"Id", AsTyped, Inf, FIELD(Id), Reads),
                               Cell(V5, u"TpAmb", AsTyped, Inf, FIELD(TpAmb), Reads),
                               Cell(V5, u"VerAplic", AsTyped, Inf, FIELD(VerAplic), Reads),
                               Cell(V5, u"COrgao", AsTyped, Inf, FIELD(COrgao), Reads),
                               Cell(V5, u"CStat", AsTyped, Inf, FIELD(CStat), Reads),
                               Cell(V5, u"XMotivo", AsTyped, Inf, FIELD(XMotivo), Reads),
                               Cell(V5, u"ChMDFe", AsTyped, Inf, FIELD(ChMDFe), Reads),
                               Cell(V5, u"TpEvento", AsTyped, Inf, FIELD(TpEvento), Reads),
                               Cell(V5, u"XEvento", AsTyped, Inf, FIELD(XEvento), Reads),
                               Cell(V5, u"NSeqEvento", AsTyped, Inf, FIELD(NSeqEvento), Reads),
                               Cell(V5, u"DhRegEvento", AsTyped, Inf, FIELD(DhRegEvento), Reads),
                               Cell(V5, u"NProt", AsTyped, Inf, FIELD(NProt), Reads)});
}

TForm1::TForm1() : EventForm(GavolindDefinition(), RequestTable()), response_(ResponseTable()) {
  RegisterHandler("Button3Click", [this] { Button3Click(); });
}

}  // namespace mdfe::editor::gavolind
