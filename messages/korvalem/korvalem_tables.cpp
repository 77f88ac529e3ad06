#include "messages/korvalem/korvalem_tables.h"

namespace mdfe::editor::korvalem {

FieldTable<Request> RequestTable() {
  using namespace distMDFe_v300;
  constexpr auto Dist = Start<Request>;
  // IndDFe and IndCompRet go through the integer conversion, which fails
  // the build on a cell that passes its check but is no number (".").
  return FieldTable<Request>({NewDistMDFeDocument, LoadDistMDFeDocument},
                             {
                                 Cell("ValueListEditor1", u"Versao", N(4, kDecimal), Dist, FIELD(Versao)),
                                 Cell("ValueListEditor1", u"TpAmb", N(4, kText), Dist, FIELD(TpAmb)),
                                 Cell("ValueListEditor1", u"VerAplic", C(9, kText), Dist, FIELD(VerAplic)),
                                 Cell("ValueListEditor1", u"IndDFe", N(1, kText), Dist, FIELD(IndDFe)),
                                 Cell("ValueListEditor1", u"IndCompRet", N(1, kText), Dist, FIELD(IndCompRet)),
                                 Cell("ValueListEditor1", u"UltNSU", N(15, kDigits), Dist, FIELD(UltNSU)),
                             });
}

FieldTable<Response> ResponseTable(FieldTable<Response>::Routines routines) {
  constexpr auto Ret = Start<Response>;
  // Only the first document of the batch is shown; a response that
  // distributes none shows empty cells.
  constexpr auto Proc = Ret / CHILD(LoteDistMDFe) / FIRST_OWN_ITEM(Proc);
  return FieldTable<Response>(
      std::move(routines),
      {
          Cell("ValueListEditor2", u"Versao", AsTyped, Ret, FIELD(Versao)),
          Cell("ValueListEditor2", u"TpAmb", AsTyped, Ret, FIELD(TpAmb)),
          Cell("ValueListEditor2", u"VerAplic", AsTyped, Ret, FIELD(VerAplic)),
          Cell("ValueListEditor2", u"CStat", AsTyped, Ret, FIELD(CStat)),
          Cell("ValueListEditor2", u"XMotivo", AsTyped, Ret, FIELD(XMotivo)),
          Cell("ValueListEditor2", u"UltNSU", AsTyped, Ret, FIELD(UltNSU)),
          Cell("ValueListEditor2", u"LoteDistMDFeComp", AsTyped, Ret, FIELD(LoteDistMDFeComp)),
          NewItem(Proc),
          Cell("ValueListEditor4", u"Schema", AsTyped, Proc, FIELD(Schema)),
          Cell("ValueListEditor4", u"NSU", AsTyped, Proc, FIELD(NSU)),
          Cell("ValueListEditor4", u"IpTransmissor", AsTyped, Proc, FIELD(IpTransmissor)),
      });
}

}  // namespace mdfe::editor::korvalem
