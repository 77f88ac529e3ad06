#include "messages/lisprand/lisprand_tables.h"

namespace mdfe::editor::lisprand {

FieldTable<Request> RequestTable() {
  using namespace mdfeConsultaDFe_v300;
  constexpr auto Cons = Start<Request>;
  return FieldTable<Request>({NewMdfeConsultaDFeDocument, LoadMdfeConsultaDFeDocument},
                             {
                                 Cell("ValueListEditor77", u"Versao", N(4), Cons, FIELD(Versao), Reads),
                                 Cell("ValueListEditor77", u"TpAmb", N(1), Cons, FIELD(TpAmb), Reads),
                                 Cell("ValueListEditor77", u"XServ", C(40), Cons, FIELD(XServ), Reads),
                                 Cell("ValueListEditor77", u"ChMDFe", N(44), Cons, FIELD(ChMDFe), Reads),
                             });
}

FieldTable<Response> ResponseTable(FieldTable<Response>::Routines routines) {
  constexpr auto Ret = Start<Response>;
  constexpr auto DFe = Ret / CHILD(MDFeDFe);
  // An MDF-e without events, or a rejected query, shows an empty event version.
  constexpr auto Event = DFe / FIRST_ITEM(ProcEventoMDFe);
  return FieldTable<Response>(std::move(routines),
                              {
                                  Cell("ValueListEditor1", u"Versao", AsTyped, Ret, FIELD(Versao), Reads),
                                  Cell("ValueListEditor1", u"TpAmb", AsTyped, Ret, FIELD(TpAmb), Reads),
                                  Cell("ValueListEditor1", u"VerAplic", AsTyped, Ret, FIELD(VerAplic), Reads),
                                  Cell("ValueListEditor1", u"CStat", AsTyped, Ret, FIELD(CStat), Reads),
                                  Cell("ValueListEditor1", u"XMotivo", AsTyped, Ret, FIELD(XMotivo), Reads),
                                  Cell("ValueListEditor3", u"Versao", AsTyped, DFe / CHILD(ProcMDFe), FIELD(Versao),
                                       Reads),
                                  NewItem(Event),
                                  Cell("ValueListEditor4", u"Versao", AsTyped, Event, FIELD(Versao), Reads),
                              });
}

}  // namespace mdfe::editor::lisprand
