#include "messages/quatremb/quatremb_tables.h"

namespace mdfe::editor::quatremb {

FieldTable<Request> RequestTable() {
  using namespace consMDFeNaoEnc_v300;
  constexpr auto Cons = Start<Request>;
  // CNPJ and CPF are each written when their cell passes its check.
  return FieldTable<Request>({NewConsMDFeNaoEncDocument, LoadConsMDFeNaoEncDocument},
                             {
                                 Cell("ValueListEditor1", u"Versao", N(4), Cons, FIELD(Versao), Reads),
                                 Cell("ValueListEditor1", u"TpAmb", N(1), Cons, FIELD(TpAmb), Reads),
                                 Cell("ValueListEditor1", u"XServ", C(24), Cons, FIELD(XServ), Reads),
                                 Cell("ValueListEditor1", u"CNPJ", N(14), Cons, FIELD(CNPJ), Reads),
                                 Cell("ValueListEditor1", u"CPF", N(11), Cons, FIELD(CPF), Reads),
                             });
}

FieldTable<Response> ResponseTable(FieldTable<Response>::Routines routines) {
  constexpr auto Ret = Start<Response>;
  // Only the first listed MDF-e is shown; with none left open its cells are empty.
  constexpr auto First = Ret / FIRST_ITEM(InfMDFe);
  return FieldTable<Response>(std::move(routines),
                              {
                                  Cell("ValueListEditor4", u"Versao", AsTyped, Ret, FIELD(Versao), Reads),
                                  Cell("ValueListEditor4", u"TpAmb", AsTyped, Ret, FIELD(TpAmb), Reads),
                                  Cell("ValueListEditor4", u"VerAplic", AsTyped, Ret, FIELD(VerAplic), Reads),
                                  Cell("ValueListEditor4", u"CStat", AsTyped, Ret, FIELD(CStat), Reads),
                                  Cell("ValueListEditor4", u"XMotivo", AsTyped, Ret, FIELD(XMotivo), Reads),
                                  Cell("ValueListEditor4", u"CUF", AsTyped, Ret, FIELD(CUF), Reads),
                                  NewItem(First),
                                  Cell("ValueListEditor2", u"ChMDFe", AsTyped, First, FIELD(ChMDFe), Reads),
                                  Cell("ValueListEditor2", u"NProt", AsTyped, First, FIELD(NProt), Reads),
                              });
}

}  // namespace mdfe::editor::quatremb
