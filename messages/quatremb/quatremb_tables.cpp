/*
 * Maps each cell of the Quatremb grids to a field of the consMDFeNaoEnc request or of the
 * retConsMDFeNaoEnc response, together with the check a request cell passes before it is written.
 * The request table carries its own New and Load routines. The response table takes its routines
 * from the caller, so tests can also give it a New routine. Header cells are rooted at the
 * document, and the item cells are rooted at the response's first InfMDFe.
 */
#include "messages/quatremb/quatremb_tables.h"

namespace mdfe::editor::quatremb {

FieldTable<Request> RequestTable() {
  using namespace consMDFeNaoEnc_v300;
  // Cons is the path of the request's root; every request cell writes a field directly under it.
  constexpr auto Cons = Start<Request>;
  // xServ is the text the schema fixes, accent included, written as typed;
  // the issuer is the CNPJ or, without one, the CPF.
  return FieldTable<Request>({NewConsMDFeNaoEncDocument, LoadConsMDFeNaoEncDocument},
                             {
                                 Cell("ValueListEditor1", u"Versao", N(4, kDecimal), Cons, FIELD(Versao)),
                                 Cell("ValueListEditor1", u"TpAmb", N(1, kText), Cons, FIELD(TpAmb)),
                                 Cell("ValueListEditor1", u"XServ", AsTyped, Cons, FIELD(XServ)),
                                 Choice({Cell("ValueListEditor1", u"CNPJ", N(14, kDigits), Cons, FIELD(CNPJ))},
                                        {Cell("ValueListEditor1", u"CPF", N(11, kDigits), Cons, FIELD(CPF))}),
                             });
}

// routines is moved into the table; the header's default argument supplies Load only.
FieldTable<Response> ResponseTable(FieldTable<Response>::Routines routines) {
  constexpr auto Ret = Start<Response>;
  // Only the first listed MDF-e is shown; with none left open its cells are empty.
  constexpr auto First = Ret / FIRST_ITEM(InfMDFe);
  // The two InfMDFe cells come after NewItem(First) and read through First rather than through
  // Ret.
  return FieldTable<Response>(std::move(routines),
                              {
                                  Cell("ValueListEditor4", u"Versao", AsTyped, Ret, FIELD(Versao)),
                                  Cell("ValueListEditor4", u"TpAmb", AsTyped, Ret, FIELD(TpAmb)),
                                  Cell("ValueListEditor4", u"VerAplic", AsTyped, Ret, FIELD(VerAplic)),
                                  Cell("ValueListEditor4", u"CStat", AsTyped, Ret, FIELD(CStat)),
                                  Cell("ValueListEditor4", u"XMotivo", AsTyped, Ret, FIELD(XMotivo)),
                                  Cell("ValueListEditor4", u"CUF", AsTyped, Ret, FIELD(CUF)),
                                  NewItem(First),
                                  Cell("ValueListEditor2", u"ChMDFe", AsTyped, First, FIELD(ChMDFe)),
                                  Cell("ValueListEditor2", u"NProt", AsTyped, First, FIELD(NProt)),
                              });
}

}  // namespace mdfe::editor::quatremb
