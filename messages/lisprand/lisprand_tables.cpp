/*
 * Builds Lisprand's two field tables. Each Cell pairs a grid and row key with a path composed with
 * / from Start and a field of that path's node. Request cells are written through an N or C kind
 * with a width. Response cells show their field as typed. The request table gets New and Load
 * routines; the response table gets whatever routines the caller passes.
 */
#include "messages/lisprand/lisprand_tables.h"

namespace mdfe::editor::lisprand {

FieldTable<Request> RequestTable() {
  using namespace mdfeConsultaDFe_v300;
  constexpr auto Cons = Start<Request>;
  // The width caps what is written. In the tests, TpAmb "21" keeps "2", a 45-digit ChMDFe loses
  // its last digit, and XServ is cut to 40 characters. A Versao with no digits, such as "v",
  // writes no versao attribute.
  return FieldTable<Request>({NewMdfeConsultaDFeDocument, LoadMdfeConsultaDFeDocument},
                             {
                                 Cell("ValueListEditor77", u"Versao", N(4, kDecimal), Cons, FIELD(Versao)),
                                 Cell("ValueListEditor77", u"TpAmb", N(1, kText), Cons, FIELD(TpAmb)),
                                 Cell("ValueListEditor77", u"XServ", C(40, kText), Cons, FIELD(XServ)),
                                 Cell("ValueListEditor77", u"ChMDFe", N(44, kDigits), Cons, FIELD(ChMDFe)),
                             });
}

// ProcMDFe is read as a single child of MDFeDFe, while the event path takes only the first
// procEventoMDFe. With events of versions 1.00 then 3.00, the event grid shows 1.00.
FieldTable<Response> ResponseTable(FieldTable<Response>::Routines routines) {
  constexpr auto Ret = Start<Response>;
  constexpr auto DFe = Ret / CHILD(MDFeDFe);
  // An MDF-e without events, or a rejected query, shows an empty event version.
  constexpr auto Event = DFe / FIRST_ITEM(ProcEventoMDFe);
  return FieldTable<Response>(std::move(routines),
                              {
                                  Cell("ValueListEditor1", u"Versao", AsTyped, Ret, FIELD(Versao)),
                                  Cell("ValueListEditor1", u"TpAmb", AsTyped, Ret, FIELD(TpAmb)),
                                  Cell("ValueListEditor1", u"VerAplic", AsTyped, Ret, FIELD(VerAplic)),
                                  Cell("ValueListEditor1", u"CStat", AsTyped, Ret, FIELD(CStat)),
                                  Cell("ValueListEditor1", u"XMotivo", AsTyped, Ret, FIELD(XMotivo)),
                                  Cell("ValueListEditor3", u"Versao", AsTyped, DFe / CHILD(ProcMDFe), FIELD(Versao)),
                                  NewItem(Event),
                                  Cell("ValueListEditor4", u"Versao", AsTyped, Event, FIELD(Versao)),
                              });
}

}  // namespace mdfe::editor::lisprand
