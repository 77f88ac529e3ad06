#include "messages/pruvinel/pruvinel_tables.h"

namespace mdfe::editor::pruvinel {

FieldTable<Request> RequestTable() {
  using namespace consStatServMDFe_v300;
  constexpr auto Cons = Start<Request>;
  return FieldTable<Request>({NewConsStatServMDFeDocument, LoadConsStatServMDFeDocument},
                             {
                                 Cell("ValueListEditor77", u"Versao", N(4, kDecimal), Cons, FIELD(Versao)),
                                 Cell("ValueListEditor77", u"TpAmb", N(1, kText), Cons, FIELD(TpAmb)),
                                 Cell("ValueListEditor77", u"XServ", C(6, kText), Cons, FIELD(XServ)),
                             });
}

FieldTable<Response> ResponseTable(FieldTable<Response>::Routines routines) {
  constexpr auto Ret = Start<Response>;
  // A valid response may leave tMed out: then it shows as an empty cell, as
  // the other optional items do. A tMed that is there passes through an
  // integer (a leading zero goes), and one that is no whole number stops the
  // "Abrir" with the cells after it as they were.
  const auto tMed = Accessor{
      [](const auto& e) { return e->ChildNodes()->FindNode(u"tMed") ? CellText(e->Get_TMed()) : std::u16string(); },
      [](const auto& e, const std::u16string& text) { e->Set_TMed(FromCellText<int>(text)); }};
  return FieldTable<Response>(std::move(routines),
                              {
                                  Cell("ValueListEditor1", u"Versao", AsTyped, Ret, FIELD(Versao)),
                                  Cell("ValueListEditor1", u"TpAmb", AsTyped, Ret, FIELD(TpAmb)),
                                  Cell("ValueListEditor1", u"VerAplic", AsTyped, Ret, FIELD(VerAplic)),
                                  Cell("ValueListEditor1", u"CStat", AsTyped, Ret, FIELD(CStat)),
                                  Cell("ValueListEditor1", u"XMotivo", AsTyped, Ret, FIELD(XMotivo)),
                                  Cell("ValueListEditor1", u"CUF", AsTyped, Ret, FIELD(CUF)),
                                  Cell("ValueListEditor1", u"DhRecbto", AsTyped, Ret, FIELD(DhRecbto)),
                                  Cell("ValueListEditor1", u"TMed", AsTyped, Ret, tMed),
                                  Cell("ValueListEditor1", u"DhRetorno", AsTyped, Ret, FIELD(DhRetorno)),
                                  Cell("ValueListEditor1", u"XObs", AsTyped, Ret, FIELD(XObs)),
                              });
}

}  // namespace mdfe::editor::pruvinel
